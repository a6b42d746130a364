#!/bin/sh
# Pictures of the treasure screens from real runs: the found panel, the question, the right card
# (a food and a music prize), the wrong card and the item card, in two languages; and a strip of
# the item card's present opening (items-open-LANG-TIME.png, 9.0 to 11.0 s).
#   tests/treasure/shots/run.sh [BUILD_DIR] [OUT_DIR] [LANG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-treasure}
shift 2 2>/dev/null || true
langs=${*:-en ja}
mkdir -p "$out"
now=$(date "+%Y-%m-%d %H:%M:%S")

# A returning player in Egypt with a live treasure at tier 8 and two Lv.7 buildings on the saved
# board. kind: 1 music, 3 food, 0 items (three cleaners).
profile() {
  kind=$1
  collection=1; [ "$kind" -eq 0 ] && collection=0
  reward="\"TreasureRewardCollection\": $kind, \"TreasureRewardItemType\": null, \"TreasureRewardItemCount\": null"
  [ "$kind" -eq 0 ] && reward="\"TreasureRewardCollection\": null, \"TreasureRewardItemType\": 1, \"TreasureRewardItemCount\": 3"
  cat <<JSON
{"IsTermAgree": 1, "LogInType": 2, "IsFirstPlay": 1, "IsPlayTutorialClear": 1, "CutScene": 4, "IsTreasureTutorialClear": 1,
 "Treasure": 1, "StartTime": "$now", "TreasureCountry": 2, "TreasureTier": 8, "TreasureIsCollection": $collection,
 $reward, "TreasureClear": 0,
 "GameData": {"_clearCountry": "France", "_selectedCountry": "Egypt", "_countryFoundTier": [8, 10, 7, 0, 0, 0, 0, 0]},
 "PrevData": {"_prevRideIndexList": [[7, 0, 0, 0, 7, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0]], "_prevScoreList": []}}
JSON
}

run() {  # name kind input-file shots...
  name=$1 kind=$2 input=$3; shift 3
  dir="$out/$name-$lang"
  rm -rf "$dir" && mkdir -p "$dir/data"
  profile "$kind" > "$dir/profile.json"
  "$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$dir/profile.json"
  "$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --lang "$lang" --input "$here/$input" "$@" \
    2> "$dir/stderr.txt"
}

for lang in $langs; do
  run right-food 3 right.input --frames 1000 --shot 10.5:"$out/found-$lang.png" --shot 12.2:"$out/question-$lang.png" \
    --shot 13.8:"$out/right-food-$lang.png"
  run right-music 1 right.input --frames 900 --shot 13.8:"$out/right-music-$lang.png"
  run wrong 3 wrong.input --frames 900 --shot 13.8:"$out/wrong-$lang.png"
  strip=""
  for t in 9.0 9.2 9.4 9.6 9.8 10.0 10.2 10.5 11.0; do strip="$strip --shot $t:$out/items-open-$lang-$t.png"; done
  # shellcheck disable=SC2086
  run items 0 items.input --frames 800 --shot 10.5:"$out/items-$lang.png" $strip
done
echo "pictures in $out"
