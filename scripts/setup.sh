#!/usr/bin/env bash
# Installs the missing Debian packages of the named groups of scripts/packages
# (run, package, test, ci; run and test when none is named). Uses sudo when
# not root. With the test group it also installs the browser test's npm
# packages as web/package-lock.json pins them.
set -euo pipefail
here="$(dirname "$0")"
groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(run test)
missing=()
while read -r group name _; do
  case "$group" in '' | '#'*) continue ;; esac
  for wanted in "${groups[@]}"; do
    [ "$group" = "$wanted" ] || continue
    # npm only when no npm is there: a Node.js from elsewhere brings its own
    # and conflicts with Debian's.
    [ "$name" = npm ] && command -v npm >/dev/null && continue
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$name")
  done
done <"$here/packages"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The browser test's driver, puppeteer-core (it downloads no browser: the
# test runs Debian's chromium).
case " ${groups[*]} " in
  *" test "*)
    web="$here/../web"
    if [ ! -f "$web/node_modules/.package-lock.json" ] ||
      [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
      (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
    fi
    ;;
esac
