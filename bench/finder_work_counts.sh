#!/bin/sh
# The finder's own work against the load and the pass, in instructions
# (callgrind), for 16, 6, 4 and 1 criteria: each benchmark's counted
# function's instructions divided by its calls.
# Usage: bench/finder_work_counts.sh [BENCH_PROGRAM]   (build/default/bench/tessavar_bench)
set -eu
bench=${1:-build/default/bench/tessavar_bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions per call of the function FUNCTION while running BENCHMARK.
per_call() {
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" --toggle-collect="*$2*" \
    "$bench" --benchmark_filter="$1" --benchmark_repetitions=1 --benchmark_min_time=0.001 \
    >/dev/null 2>&1
  total=$(callgrind_annotate "$work/cg.out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
  # The calls of the function: the calls= lines under each call of it.
  calls=$(awk -v name="$2" '
    /^c?fn=\([0-9]+\) / && index($0, name) { split($0, a, /[()]/); id[a[2]] = 1 }
    /^cfn=\(/ { split($0, a, /[()]/); calling = (a[2] in id) }
    /^calls=/ && calling { split($0, c, /[= ]/); n += c[2]; calling = 0 }
    END { print n }' "$work/cg.out")
  echo $((total / calls))
}

printf '%-10s %-22s %-22s %s\n' criteria "finder's own work" "load and pass" ratio
for criteria in 16 6 4 1; do
  finder=$(per_call "FinderInProcess/criteria:$criteria\$" FinderOutput)
  base=$(per_call "LoadAndSearch/criteria:$criteria\$" LoadAndPass)
  printf '%-10s %-22s %-22s %s\n' "$criteria" "$finder" "$base" \
    "$(awk -v a="$finder" -v b="$base" 'BEGIN { printf "%.3f", a / b }')"
done
