#!/bin/sh
# rovaro-save end to end: a profile prepared by hand loads, dumps back with the records decoded,
# and a file with one bad value is refused with a message naming it and changes nothing.
#   SaveToolTest.sh ROVARO_SAVE WORK_DIR
set -eu
tool=$1
work=$2
rm -rf "$work"
mkdir -p "$work/data"
fail() { echo "FAIL: $*" >&2; exit 1; }

cat > "$work/profile.json" <<'JSON'
{
  "GameData": {"_selectedCountry": "Egypt", "_clearCountry": "France",
               "_countryFoundTier": [8, 10, 4, 0, 0, 0, 0, 8], "_startBoostItemCount": 7},
  "PrevData": {"_prevRideIndexList": [[1, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3]]},
  "IsFirstPlay": 1,
  "UserId": "player \"one\"",
  "FreeGiftTime": "2026-01-02 03:04:05"
}
JSON
"$tool" --data-dir "$work/data" load "$work/profile.json" || fail "load refused a good profile"
"$tool" --data-dir "$work/data" dump > "$work/dump.json" || fail "dump failed"
for expected in '"_selectedCountry": "Egypt"' '"_clearCountry": "France"' '"_startBoostItemCount": 7' \
                '"_countryFoundTier": [8, 10, 4, 0, 0, 0, 0, 8]' '"IsFirstPlay": 1' '"UserId": "player \"one\""' \
                '"_prevRideIndexList": [[1, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3]]' '"_magicStickItemCount": 3'; do
  grep -qF "$expected" "$work/dump.json" || fail "dump lacks $expected"
done

# The dump loads back as it is.
"$tool" --data-dir "$work/data" load "$work/dump.json" || fail "load refused its own dump"
"$tool" --data-dir "$work/data" dump > "$work/dump2.json"
cmp -s "$work/dump.json" "$work/dump2.json" || fail "dump, load, dump changed the profile"

check_refused() {  # JSON_TEXT WORD_IN_MESSAGE
  printf '%s' "$1" > "$work/bad.json"
  if "$tool" --data-dir "$work/data" load "$work/bad.json" 2> "$work/err.txt"; then fail "accepted $1"; fi
  grep -qF "$2" "$work/err.txt" || fail "message for $1 does not name $2: $(cat "$work/err.txt")"
  "$tool" --data-dir "$work/data" dump > "$work/after.json"
  cmp -s "$work/dump.json" "$work/after.json" || fail "a refused file changed the profile: $1"
}
check_refused '{"IsFirstPlay": 0, "GameData": {"_clearCountry": "Mars"}}' '_clearCountry'
check_refused '{"IsFirstPlay": 0, "GameData": {"_coins": 5}}' '_coins'
check_refused '{"IsFirstPlay": 0, "GameData": {"_countryFoundTier": [1, "2"]}}' '_countryFoundTier'
check_refused '{"IsFirstPlay": 0, "PrevData": "not a blob"}' 'PrevData'
check_refused '{"IsFirstPlay": 0, "CutScene": 4294967296}' 'CutScene'
check_refused '{"IsFirstPlay": 0, "IsHaptick": true}' 'IsHaptick'
check_refused '{"IsFirstPlay": 0,' 'not valid JSON'

# Records the game would refuse or change at its start are refused here too, with the game's
# limits; deep nesting and a number past the int range are named, not crashed on or wrapped.
check_refused '{"GameData": {"_selectedCountry": "None"}}' '_selectedCountry -1'
check_refused '{"GameData": {"_countryFoundTier": [8, 10, 99, 0, 0, 0, 0, 8]}}' '_countryFoundTier[2] 99'
check_refused '{"GameData": {"_selectedDressIndex": 8}}' '_selectedDressIndex 8'
check_refused '{"CutScene": 18446744073709551615}' 'CutScene'
check_refused '{"GameData": {"_startBoostItemCount": 18446744073709551615}}' '_startBoostItemCount'
awk 'BEGIN { printf "{\"GameData\": {\"_quizList\": "; for (i = 0; i < 100000; i++) printf "["; for (i = 0; i < 100000; i++) printf "]"; printf "}}" }' > "$work/deep.json"
check_refused "$(cat "$work/deep.json")" 'nested deeper'
awk 'BEGIN { printf "{\"PrevData\": {\"_prevScoreList\": [0"; for (i = 0; i < 4000000; i++) printf ",0"; printf "]}}" }' > "$work/big.json"
check_refused "$(cat "$work/big.json")" 'PrevData is a record the game cannot read'
awk 'BEGIN { printf "{\"GameData\": {\"_quizList\": ["; for (i = 0; i < 20000; i++) { printf (i ? "," : "") "[0"; for (j = 1; j < 100; j++) printf ",1"; printf "]" } printf "]}}" }' > "$work/quiz.json"
check_refused "$(cat "$work/quiz.json")" 'GameData is a record the game cannot read'

# Many keys load and dump back whole (both once grew with the square of the key count).
awk 'BEGIN { printf "{"; for (i = 0; i < 100000; i++) printf (i ? "," : "") "\"k%06d\": %d", i, i; printf "}" }' > "$work/many.json"
"$tool" --data-dir "$work/many" load "$work/many.json" || fail "load refused 100000 keys"
[ "$("$tool" --data-dir "$work/many" dump | grep -c '"k[0-9]*": ')" = 100000 ] || fail "dump lost keys"

# A null deletes its key.
printf '{"UserId": null}' > "$work/delete.json"
"$tool" --data-dir "$work/data" load "$work/delete.json" || fail "load refused a deletion"
"$tool" --data-dir "$work/data" dump | grep -q UserId && fail "UserId was not deleted"
echo "rovaro-save: load, dump and refusals behave"
