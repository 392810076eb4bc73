#!/usr/bin/env bash
# trigo_table's lines against the reference, then the platform's own
# library's (--platform) shown beside them: those must differ, or the table
# would not tell the two libraries apart.
#   bash table.sh REFERENCE COMMAND...   (COMMAND runs trigo_table)
set -uo pipefail
reference=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$@" | tr -d '\r' >"$out/project" || { echo "FAIL: $* failed"; exit 1; }
"$@" --platform | tr -d '\r' >"$out/platform" || { echo "FAIL: $* --platform failed"; exit 1; }
if ! diff -u "$reference" "$out/project"; then
  echo "FAIL: the project's functions give other bits than the reference"
  exit 1
fi
lines=$(wc -l <"$reference")
differ=$(diff "$reference" "$out/platform" | grep -c '^>')
echo "the platform's own library: $differ of $lines lines differ"
if [ "$differ" -eq 0 ]; then
  echo "FAIL: the platform's own library gives the reference too: the table tells nothing"
  exit 1
fi
echo PASS
