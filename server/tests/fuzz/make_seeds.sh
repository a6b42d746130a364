#!/bin/sh
# make_seeds.sh OUT BLOB... : the game's store (with each blob) and fetch bodies, each blob, and
# PROXY headers of both versions.
set -e
out=$1; shift
mkdir -p "$out"
printf '%s' '{"appkey":"61korv7359","username":"player.one","order":1}' > "$out/fetch"
printf '%s' '{"name":"player.one","password":"correct horse"}' > "$out/credentials"
printf '%s' 'Bearer 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef' > "$out/bearer"
printf 'PROXY TCP4 198.51.100.7 10.0.0.11 4660 8443\r\n\026\003\001' > "$out/proxy1"
printf 'PROXY TCP6 2001:db8::7 fd00::1 4660 8443\r\n' > "$out/proxy1v6"
printf '\r\n\r\n\000\r\nQUIT\n\041\021\000\014\306\063\144\007\012\000\000\013\022\064\040\373' > "$out/proxy2"
n=0
for blob in "$@"; do
  n=$((n + 1))
  data=$(head -n 1 "$blob" | tr -d '\r')
  printf '%s' "$data" > "$out/record$n"
  printf '{"appkey":"61korv7359","username":"player.one","order":0,"data":"%s"}' "$data" > "$out/store$n"
done
touch "$out/.done"
