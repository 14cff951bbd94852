#!/bin/sh
# Runs the link command it is given, less Binaryen's warning for each name
# of the Asyncify remove list that is not in the module: that list names
# every function of SQLite's source, and the linker drops the ones the
# program never calls.
status=0
errors=$(mktemp) || exit 1
"$@" 2>"$errors" || status=$?
grep -v -e '^warning: Asyncify removelist contained a non-' "$errors" >&2
rm -f "$errors"
exit "$status"
