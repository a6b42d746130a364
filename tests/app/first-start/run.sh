#!/bin/sh
# The title scene from the command line, as a player starts the program: a new player agrees to the
# terms and the privacy policy by scripted input and goes on as a guest from the login panel to the
# board; a returning guest goes straight to the world. Each run is checked by its log and its store.
#   tests/app/first-start/run.sh BUILD_DIR OUT_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
out=$2
tool=$build/tools/save/rovaro-save
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The line numbers of the log's lines, in the order given, must rise.
in_order() {
  log=$1
  shift
  last=0
  for line in "$@"; do
    at=$(grep -n -F -x -m 1 "$line" "$log.text" | cut -d: -f1)
    [ -n "$at" ] || fail "$(basename "$(dirname "$log")"): no line '$line'"
    [ "$at" -gt "$last" ] || fail "$(basename "$(dirname "$log")"): '$line' comes too early"
    last=$at
  done
}
# The log's texts without their time stamps and levels.
texts() { sed -E 's/^[0-9-]+ [0-9:.]+ [a-z]+ //' "$1/log.txt" > "$1/log.txt.text"; }

new=$out/new-player
"$build/rovaro" --headless --data-dir "$new" --frames 480 --input "$here/new-player.input" \
  --shot 2.5:"$out/terms.png" --shot 4.5:"$out/login.png" --shot 5.5:"$out/guest-notice.png" 2> "$new.stderr" || fail "the new player's run failed"
texts "$new"
in_order "$new/log.txt" "scene loaded: TitleScene" "LoginUI : None" "Login Guest" "scene loaded: LoadingScene" \
  "scene loaded: InGameScene"
"$tool" --data-dir "$new" dump > "$new.json"
grep -q '"IsTermAgree": 1' "$new.json" || fail "the agreement was not stored"
grep -q '"LogInType": 2' "$new.json" || fail "the guest choice was not stored"

back=$out/returning
"$tool" --data-dir "$back" load "$here/../../collection/shots/three-countries.json"
"$build/rovaro" --headless --data-dir "$back" --frames 300 2> "$back.stderr" || fail "the returning run failed"
texts "$back"
in_order "$back/log.txt" "scene loaded: TitleScene" "LoginUI : Guest" "scene loaded: LoadingScene" "scene loaded: WorldScene"
grep -q -F "LoginUI : None" "$back/log.txt.text" && fail "the returning guest was asked to sign in"
grep -q "scene loaded: InGameScene" "$back/log.txt.text" && fail "the returning guest went to the board"
echo "first start: terms, login as a guest, InGameScene; returning guest: WorldScene (pictures in $out)"
