#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them side by side for a bounded time,
# starting from the seed corpus in fuzz/corpus/ (the key fuzzer's keys in
# fuzz/key_corpus/, the command line fuzzer's arguments in
# fuzz/command_line_corpus/). Every input kept under
# fuzz/regressions/ (former findings) is run first.
#
#   scripts/fuzz.sh [SECONDS]    default 60: how long each fuzzer runs
#
# Needs clang and libclang-rt-14-dev. Exit status 0 when nothing was found;
# otherwise the failing inputs are left in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-build/fuzz}"
fuzzers=(database_files_fuzzer database_tool_fuzzer program_fuzzer catalogue_sources_fuzzer
         key_fuzzer command_line_fuzzer import_fuzzer catalogue_file_fuzzer)
# The file fuzzers and the program fuzzer take whole databases, their seeds'
# 130 kB and more; the sources fuzzer whole sources; the key fuzzer a few
# thousand keys; the import fuzzer options and a few CSV files.
declare -A max_len=([database_files_fuzzer]=262144 [database_tool_fuzzer]=262144
                    [program_fuzzer]=262144 [catalogue_sources_fuzzer]=65536
                    [key_fuzzer]=4096 [command_line_fuzzer]=4096 [import_fuzzer]=65536
                    [catalogue_file_fuzzer]=65536)
# Seeds and dictionary (none) of the fuzzers whose input is not the files.
declare -A seeds=([catalogue_sources_fuzzer]=fuzz/corpus/sources [key_fuzzer]=fuzz/key_corpus
                  [command_line_fuzzer]=fuzz/command_line_corpus [import_fuzzer]=fuzz/import_corpus)
declare -A dictionary=([key_fuzzer]= [command_line_fuzzer]=fuzz/command_line.dict [import_fuzzer]=
                       [catalogue_file_fuzzer]=)
# Seconds an input may take: an import of a few CSV files must not hang.
declare -A timeout=([import_fuzzer]=1)

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSAVAR_FUZZ=ON -DTESSAVAR_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${fuzzers[@]}" >/dev/null

findings="$build/findings"
work="$build/work"
rm -rf "$findings" "$work"
mkdir -p "$findings"

status=0
regressions=(fuzz/regressions/*)
for fuzzer in "${fuzzers[@]}"; do
  if [ -e "${regressions[0]}" ]; then
    if ! "$build/fuzz/$fuzzer" -runs=1 "${regressions[@]}" >"$findings/$fuzzer-regressions.log" 2>&1; then
      echo "$fuzzer: a former finding fails again (see $findings/$fuzzer-regressions.log)"
      status=1
    fi
  fi
done

pids=()
for fuzzer in "${fuzzers[@]}"; do
  mkdir -p "$work/$fuzzer"
  dict=()
  words="${dictionary[$fuzzer]-fuzz/files.dict}"
  if [ -n "$words" ]; then dict=(-dict="$words"); fi
  "$build/fuzz/$fuzzer" "$work/$fuzzer" "${seeds[$fuzzer]:-fuzz/corpus}" \
    -max_total_time="$seconds" -max_len="${max_len[$fuzzer]}" -timeout="${timeout[$fuzzer]:-10}" \
    -rss_limit_mb=2048 \
    "${dict[@]}" -artifact_prefix="$findings/$fuzzer-" -print_final_stats=1 \
    >"$findings/$fuzzer.log" 2>&1 &
  pids+=($!)
done
for i in "${!fuzzers[@]}"; do
  fuzzer="${fuzzers[$i]}"
  if ! wait "${pids[$i]}"; then
    echo "$fuzzer: FOUND A FAULT (see $findings/$fuzzer.log):"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$findings/$fuzzer.log" | head -5
    status=1
  fi
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$findings/$fuzzer.log")
  echo "$fuzzer: ${runs:-no runs}"
done
if [ "$status" -eq 0 ]; then echo "fuzz: nothing found"; fi
exit "$status"
