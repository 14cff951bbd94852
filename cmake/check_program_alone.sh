#!/bin/sh
# Configures the program alone (BUILD_TESTING=OFF) in a scratch folder with
# the test libraries hidden from CMake: it must not need them.
set -eu
source_dir="$1"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessavar-alone-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake -S "$source_dir" -B "$scratch" -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON >"$scratch/log" 2>&1 ||
  { cat "$scratch/log"; exit 1; }
targets=$(cmake --build "$scratch" --target help)
for target in tessavar tessavar-db tessavar_demo; do
  printf '%s\n' "$targets" | grep -q "\.\.\. $target\$" || { echo "no target $target"; exit 1; }
done
echo "the program configures without the test packages"
