#!/bin/sh
# Every figure of the benchmarks in one run: the web page's figures against a
# trivial page served the same way (when make web has built the page and
# chromium is installed), then the C++ benchmarks, whose closing table
# "Figures of this run" ends with the page's lines.
# Usage: bench/report.sh [BENCHMARK FLAGS...]   (PAGE_RUNS=10 runs of the page)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
node "$root/bench/web_page_figures.mjs" "$root/build/web" "${PAGE_RUNS:-10}" "$figures" ||
  echo "the page's figures are left out (above: why)"
"$root/build/default/bench/tessavar_bench" --page_figures="$figures" "$@"
