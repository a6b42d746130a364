#!/bin/sh
# The whole of rovaro_tests in one process, in a shuffled order: a case that leans on what an
# earlier case left behind fails here. The orders change from run to run (the base is the minute of
# the clock), so runs over time try many of them; entry i uses seed base * 5 + i, printed first.
# ROVARO_SHUFFLE_BASE=<base> runs the same orders again.
#   shuffled.sh ROVARO_TESTS ENTRY(1..5)
set -eu
exe=$1
entry=$2
base=${ROVARO_SHUFFLE_BASE:-$(($(date +%s) / 60 % 19999))}
seed=$((base * 5 + entry))
echo "shuffle base $base, seed $seed: $exe --gtest_shuffle --gtest_random_seed=$seed"
exec "$exe" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
