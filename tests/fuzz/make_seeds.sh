#!/bin/sh
# make_seeds.sh DIR BLOB.txt...: every line of every blob file as a seed, as text and decoded.
set -eu
dir=$1
shift
rm -rf "$dir"
mkdir -p "$dir"
for file in "$@"; do
  name=$(basename "$file" .txt)
  n=0
  while IFS= read -r line; do
    n=$((n + 1))
    printf '%s' "$line" > "$dir/$name.$n.b64"
    printf '%s' "$line" | base64 -d > "$dir/$name.$n.bin"
  done < "$file"
done
touch "$dir/.done"
