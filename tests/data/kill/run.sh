#!/bin/sh
# kill -9 at random moments of a scripted game (the world loop: a saved board, the landmark, the
# clear sequence, a game in France). After every kill the store must open cleanly, nothing may be
# kept aside as unreadable, a restart must find the folder free, and the progress it runs with must
# be the one saved before the kill. Then the same for a long game on one board (bench/full_game):
# once a turn has ended, the killed game's store holds a board to resume, and the restart keeps it.
# Runs for a time budget of SECONDS (ROVARO_KILL_SECONDS overrides), half for each.
#   tests/data/kill/run.sh BUILD_DIR WORK_DIR [SECONDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
loop=$here/../../world/loop
build=$1
work=$2
budget=${ROVARO_KILL_SECONDS:-${3:-20}}
tool=$build/tools/save/rovaro-save
game=$build/rovaro
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The progress record's members as the save tool shows them.
record() { awk '/^  "GameData": \{/ { on = 1 } on { print } on && /^  \}/ { exit }' "$1"; }

# One whole run first: the kills fall at random moments inside its length.
mkdir -p "$work/whole/data"
"$tool" --data-dir "$work/whole/data" load "$loop/profile.json"
start=$(date +%s.%N)
"$game" --headless --data-dir "$work/whole/data" --frames 2200 --seed 1 --input "$loop/input.txt" > /dev/null 2>&1 ||
  fail "the scripted game does not run to its end"
length=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
rm -rf "$work/whole"

end=$(($(date +%s) + budget / 2))
n=0
hits=0
while [ "$(date +%s)" -lt "$end" ] || [ "$n" -lt 2 ]; do
  n=$((n + 1))
  run=$work/run$n
  mkdir -p "$run/data"
  "$tool" --data-dir "$run/data" load "$loop/profile.json"
  "$game" --headless --data-dir "$run/data" --frames 2200 --seed "$n" --input "$loop/input.txt" \
    > /dev/null 2> "$run/game.txt" &
  pid=$!
  delay=$(awk -v s="$n" -v t="$(date +%s)" -v l="$length" 'BEGIN { srand(s * 7919 + t); printf "%.3f", rand() * l }')
  sleep "$delay"
  kill -9 "$pid" 2> /dev/null && hits=$((hits + 1))
  wait "$pid" 2> /dev/null || true

  "$tool" --data-dir "$run/data" dump > "$run/killed.json" 2> "$run/tool.txt" ||
    fail "kill $n at ${delay}s: the store does not open: $(cat "$run/tool.txt")"
  grep -q '\.corrupt' "$run/killed.json" && fail "kill $n at ${delay}s: a record was kept aside as unreadable"
  record "$run/killed.json" > "$run/saved.txt"
  [ -s "$run/saved.txt" ] || fail "kill $n at ${delay}s: no progress record"

  # The restart runs with what was saved (and saves that back when it quits).
  "$game" --headless --data-dir "$run/data" --frames 20 --seed 1 > /dev/null 2> "$run/restart.txt" ||
    fail "kill $n at ${delay}s: the restart failed: $(tail -3 "$run/restart.txt")"
  grep -q 'already running' "$run/restart.txt" && fail "kill $n: the folder lock outlived the killed game"
  grep -q 'GameData cannot be read' "$run/data/log.txt" && fail "kill $n: the restart could not read the record"
  "$tool" --data-dir "$run/data" dump > "$run/restarted.json"
  record "$run/restarted.json" > "$run/after.txt"
  cmp -s "$run/saved.txt" "$run/after.txt" ||
    fail "kill $n at ${delay}s: the restart's progress differs from the saved one: $(diff "$run/saved.txt" "$run/after.txt" | head -5)"
  rm -rf "$run"
done
[ "$hits" -gt 0 ] || fail "no kill met a running game (a whole run takes ${length}s)"
echo "kill -9 at $n random moments of a ${length}s game ($hits while it ran): the store opened and the restart ran with the saved progress each time"

# A long game on one board, killed mid-play; 6000 frames of it, before the board gets stuck (which
# empties the store).
bench=$here/../../../bench
boards() { awk '/^  "PrevData": \{/ { on = 1 } on { print } on && /^  \}/ { exit }' "$1"; }
# The found tiers of the record: once a turn that found a tier has ended, they differ from the
# profile's, and that turn wrote its board before the record.
found() { grep -o '"_countryFoundTier": \[[^]]*\]' "$1" | head -1; }
mkdir -p "$work/whole/data"
"$tool" --data-dir "$work/whole/data" load "$bench/full_game_profile.json"
start=$(date +%s.%N)
"$game" --headless --data-dir "$work/whole/data" --frames 6000 --seed 3 --input "$bench/full_game.input" > /dev/null 2>&1 ||
  fail "the long game does not run to its end"
length=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
rm -rf "$work/whole"
end=$(($(date +%s) + budget - budget / 2))
m=0
resumable=0
while [ "$(date +%s)" -lt "$end" ] || [ "$m" -lt 2 ]; do
  m=$((m + 1))
  run=$work/board$m
  mkdir -p "$run/data"
  "$tool" --data-dir "$run/data" load "$bench/full_game_profile.json"
  "$tool" --data-dir "$run/data" dump > "$run/profile.json"
  "$game" --headless --data-dir "$run/data" --frames 6000 --seed 3 --input "$bench/full_game.input" \
    > /dev/null 2> "$run/game.txt" &
  pid=$!
  delay=$(awk -v s="$m" -v t="$(date +%s)" -v l="$length" 'BEGIN { srand(s * 104729 + t); printf "%.3f", rand() * l }')
  sleep "$delay"
  killed=0
  kill -9 "$pid" 2> /dev/null && killed=1
  wait "$pid" 2> /dev/null || true
  "$tool" --data-dir "$run/data" dump > "$run/killed.json" 2> "$run/tool.txt" ||
    fail "board kill $m at ${delay}s: the store does not open: $(cat "$run/tool.txt")"
  grep -q '\.corrupt' "$run/killed.json" && fail "board kill $m at ${delay}s: a record was kept aside as unreadable"
  boards "$run/killed.json" > "$run/board.txt"
  if [ "$killed" = 1 ] && [ "$(found "$run/killed.json")" != "$(found "$run/profile.json")" ]; then
    grep -q '"_prevRideIndexList": \[\[' "$run/board.txt" ||
      fail "board kill $m at ${delay}s: a turn had ended, but the store holds no board to resume"
    resumable=$((resumable + 1))
  fi
  "$game" --headless --data-dir "$run/data" --frames 20 --seed 1 > /dev/null 2> "$run/restart.txt" ||
    fail "board kill $m at ${delay}s: the restart failed: $(tail -3 "$run/restart.txt")"
  "$tool" --data-dir "$run/data" dump > "$run/restarted.json"
  boards "$run/restarted.json" > "$run/board-after.txt"
  cmp -s "$run/board.txt" "$run/board-after.txt" ||
    fail "board kill $m at ${delay}s: the restart changed the board to resume: $(diff "$run/board.txt" "$run/board-after.txt" | head -5)"
  rm -rf "$run"
done
echo "kill -9 at $m random moments of a ${length}s game on one board ($resumable after a turn had found a tier): each left a board to resume"
