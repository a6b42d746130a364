#!/bin/sh
# make_seeds.sh OUT BLOB... : the game's store (with each blob) and fetch bodies, and each blob.
set -e
out=$1; shift
mkdir -p "$out"
printf '%s' '{"appkey":"61korv7359","username":"player.one","order":1}' > "$out/fetch"
printf '%s' '{"name":"player.one","password":"correct horse"}' > "$out/credentials"
printf '%s' 'Bearer 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef' > "$out/bearer"
n=0
for blob in "$@"; do
  n=$((n + 1))
  data=$(head -n 1 "$blob" | tr -d '\r')
  printf '%s' "$data" > "$out/record$n"
  printf '{"appkey":"61korv7359","username":"player.one","order":0,"data":"%s"}' "$data" > "$out/store$n"
done
touch "$out/.done"
