#!/usr/bin/env bash
# Installs the missing Debian packages of the named groups of scripts/packages
# (run, package, test, ci; run and test when none is named). Uses sudo when
# not root.
set -euo pipefail
list="$(dirname "$0")/packages"
groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(run test)
missing=()
while read -r group name _; do
  case "$group" in '' | '#'*) continue ;; esac
  for wanted in "${groups[@]}"; do
    [ "$group" = "$wanted" ] || continue
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$name")
  done
done <"$list"
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
