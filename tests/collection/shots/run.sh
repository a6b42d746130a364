#!/bin/sh
# Pictures of the collection screens from real runs: the encyclopedia of a new player and of one
# with three countries found, a building's detail, the block viewer at rest, mid-spin and settled
# on the next block, and the Music, Costume and Treasure tabs, in two languages. The tree dumped
# at each picture's time must show that screen open.
#   tests/collection/shots/run.sh [BUILD_DIR] [OUT_DIR] [LANG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-/tmp/rovaro-collection}
shift 2 2>/dev/null || true
langs=${*:-en ko}
mkdir -p "$out"

run() {  # name profile input frames time...: a picture and a tree of each time in $out/NAME-LANG/
  name=$1 profile=$2 input=$3 frames=$4; shift 4
  dir="$out/$name-$lang"
  rm -rf "$dir" && mkdir -p "$dir/data"
  "$build/tools/save/rovaro-save" --data-dir "$dir/data" load "$here/$profile"
  n=$#
  for t; do set -- "$@" --shot "$t:$dir/$t.png" --dump "$t:$dir/$t.txt"; done
  shift "$n"
  "$build/rovaro" --headless --data-dir "$dir/data" --seed 1 --lang "$lang" --input "$here/$input" \
    --frames "$frames" "$@" 2> "$dir/stderr.txt"
}

fail() { echo "$*" >&2; exit 1; }

# Each node path must be in the tree dumped at that time (the dump lists active nodes only).
shown() {  # tree path...
  tree=$1; shift
  for p in "$@"; do
    awk -F'\t' -v p="$p" '$1 == p { found = 1 } END { exit !found }' "$tree" || fail "$tree: $p is not open"
  done
}

text() {  # tree path: the label's text, quoted as the dump writes it
  awk -F'\t' -v p="$2" '$1 == p { print $2 }' "$1"
}

keep() {  # run-dir time picture-name
  cp "$1/$2.png" "$out/$3-$lang.png"
}

enc=Canvas/BuildingInfoUI/Window
detail=Canvas/BuildingDetailUI/Window
viewer=Canvas/Panels/BlockInfoUI
coll=Canvas/CollectionUI/Window

for lang in $langs; do
  # A new player: Britain's tab, Lv.1 and Lv.2 found, the rest grey (the run ends before the France tab).
  run enc-new new-player.json encyclopedia.input 400 6.3
  d="$out/enc-new-$lang"
  shown "$d/6.3.txt" "$enc/Tabs/Button_0/Selected" "$enc/ScrollView/Viewport/Content_0/Building_2/Text_Name"
  keep "$d" 6.3 enc-new

  # Britain, France and Egypt found: France's tab, then its café.
  run enc-three three-countries.json encyclopedia.input 600 7.5 9.5
  d="$out/enc-three-$lang"
  shown "$d/7.5.txt" "$enc/Tabs/Button_1/Selected" "$enc/ScrollView/Viewport/Content_1/Building_8/Text_Name"
  shown "$d/9.5.txt" "$detail/Title" "$detail/ScrollView/Viewport/Content/NameRibbon/Text" \
    "$detail/ScrollView/Viewport/Content/Bottom/Button_Wiki"
  grep -q '"event":"OpenBuilding_Detail"' "$d/data/analytics.jsonl" || fail "$d: the detail was not opened"
  keep "$d" 7.5 enc-three
  keep "$d" 9.5 detail

  # Egypt's Lv.6 in front, a fling during 7.5..7.65, settled by 9 on the unfound Lv.7.
  run blocks egypt-board.json blocks.input 600 7.2 7.7 9.0
  d="$out/blocks-$lang"
  for t in 7.2 7.7 9.0; do shown "$d/$t.txt" "$viewer/Bottom/Number" BlockInfoStage/BlockAnchor/Block6; done
  [ "$(text "$d/7.2.txt" "$viewer/Bottom/Number")" = '"64"' ] || fail "$d: Lv.6 not in front before the fling"
  [ "$(text "$d/9.0.txt" "$viewer/Bottom/Number")" = '"128"' ] || fail "$d: the fling did not settle on Lv.7"
  [ "$(text "$d/9.0.txt" "$viewer/Bottom/Name")" = '"???"' ] || fail "$d: the unfound Lv.7 is named"
  ! cmp -s "$d/7.2.png" "$d/7.7.png" && ! cmp -s "$d/7.7.png" "$d/9.0.png" || fail "$d: the carousel did not turn"
  keep "$d" 7.2 block
  keep "$d" 7.7 block-spin
  keep "$d" 9.0 block-settled

  # The three tabs of a player with some of each won.
  run collection three-countries.json collection.input 660 7.2 8.7 10.5
  d="$out/collection-$lang"
  shown "$d/7.2.txt" "$coll/Tabs/Button_0/Selected" "$coll/Content_Music/Music_6/Text_Songtitle"
  shown "$d/8.7.txt" "$coll/Tabs/Button_1/Selected" "$coll/Content_Costume"
  shown "$d/10.5.txt" "$coll/Tabs/Button_2/Selected" "$coll/Content_Treasure/Button_0/Selected"
  keep "$d" 7.2 music
  keep "$d" 8.7 costume
  keep "$d" 10.5 treasure
done
echo "pictures in $out"
