#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail
packages=(cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev tmux)
# The web page and its browser test; npm only when no npm is there (a Node.js
# from elsewhere brings its own and conflicts with Debian's).
packages+=(emscripten chromium nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The browser test's driver, puppeteer-core, as web/package-lock.json pins it
# (it downloads no browser: the test runs Debian's chromium).
web_lock="$(dirname "$0")/../web/package-lock.json"
if [ ! -f "$(dirname "$web_lock")/node_modules/.package-lock.json" ] ||
  [ "$web_lock" -nt "$(dirname "$web_lock")/node_modules/.package-lock.json" ]; then
  (cd "$(dirname "$web_lock")" && npm ci --no-audit --no-fund --loglevel=error)
fi
