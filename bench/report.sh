#!/usr/bin/env bash
# Every performance figure in one run: the runtime and turn benchmarks of this build, then the
# whole game (start-up, peak memory, idle CPU) beside another binary, usually the previous
# commit's Release build:
#   bench/report.sh OTHER_ROVARO [BUILD_DIR] [-- extra bench/whole_game.py options]
# The machine is shared: run it when it is quiet, or read the load average it prints.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
other=${1:?usage: bench/report.sh OTHER_ROVARO [BUILD_DIR]}
build=${2:-$here/../build}
shift $(( $# >= 2 ? 2 : 1 ))
[ "${1:-}" = "--" ] && shift
"$build/bench/rovaro_bench" --benchmark_filter='BM_BoardTurn|BM_BoardRules|BM_Frame/|BM_Destroy|BM_DeepWorldPosition' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
python3 "$here/whole_game.py" "$other" --this "$build/rovaro" "$@"
