#!/bin/sh
# Renders a manual page as man shows it on an 80-column terminal; any
# warning of the formatter, or an empty page, fails.
set -u
page="$1"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING=0 \
  man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf '%s: warnings:\n%s\n' "$page" "$warnings"
  exit 1
fi
lines=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | wc -l)
if [ "$lines" -lt 20 ]; then
  printf '%s: renders to %s lines only\n' "$page" "$lines"
  exit 1
fi
echo "$page renders without warnings ($lines lines)"
