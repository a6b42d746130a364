#!/bin/sh
# run_fuzzer.sh FUZZER WORK_CORPUS SEEDS SECONDS: a run of SECONDS; new inputs go to a scratch
# corpus, the seeds stay as they are. The fuzzer's exit status is the test's.
set -eu
rm -rf "$2"
mkdir -p "$2"
exec "$1" -max_total_time="$4" -timeout=10 -rss_limit_mb=1536 -max_len=65536 -print_final_stats=1 "$2" "$3"
