#!/usr/bin/env bash
# Runs the test programs of a build under valgrind memcheck: any invalid
# read or write, use of an uninitialised value or definite leak fails. The
# end-to-end tests are left out (their program runs in tmux, outside
# valgrind), and the soak runs its monochrome and bad-file runs (400,000
# keys over every screen) rather than its million keys; the 100,000-device
# catalogue tests are left to the sanitizer suite (under valgrind they take
# minutes, and the loader's own tests run here).
#
#   scripts/memcheck.sh [BUILD_DIR]    default build/default (make test builds it)
#
# Needs valgrind. A test that counts allocations with an operator new of its
# own keeps it (valgrind leaves the program's own allocators alone).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
logs="$build/memcheck"
rm -rf "$logs"
mkdir -p "$logs"
export TESSAVAR_SOURCE_DIR="$PWD"

mapfile -t programs < <(find "$build" -name '*_tests' -type f -executable ! -name e2e_tests | sort)
if [ "${#programs[@]}" -eq 0 ]; then
  echo "memcheck: no test programs in $build"
  exit 1
fi

run() {
  local program="$1" filter="*"
  local name
  name="$(basename "$program")"
  [ "$name" = soak_tests ] && filter="SoakTest.TheMonochromeScreensHoldUpToo:Soak.*"
  [ "$name" = catalogue_generator_tests ] && filter="-LargeCatalogue.*"
  (cd "$(dirname "$program")" &&
    valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
      --soname-synonyms=somalloc=nouserintercepts \
      --suppressions="$TESSAVAR_SOURCE_DIR/scripts/valgrind.supp" \
      "./$name" --gtest_filter="$filter" >"$TESSAVAR_SOURCE_DIR/$logs/$name.log" 2>&1)
  local status=$?
  case "$status" in
    0) echo "memcheck: $name clean" ;;
    99) echo "memcheck: $name has memory errors (see $logs/$name.log)" ;;
    *) echo "memcheck: $name failed with status $status (see $logs/$name.log)" ;;
  esac
  return "$status"
}
export -f run
export logs

if printf '%s\n' "${programs[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run "$@"' _ {}; then
  echo "memcheck: all ${#programs[@]} test programs clean"
else
  echo "memcheck: not every test program is clean"
  exit 1
fi
