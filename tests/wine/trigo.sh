#!/usr/bin/env bash
# The Windows build's sine, cosine and tangent under Wine: the table of
# tests/trigo, linked with the same trigo library as the Windows programs,
# gives the reference bits, and the platform's own library does not; and no
# object file of the Windows build calls the platform's functions.
#   bash trigo.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
. "$(dirname "$0")/wine_lib.bash"

need_windows_programs wine
exe=$win/tests/trigo/trigo_table.exe
[ -f "$exe" ] || skip_or_fail "no $exe (./build.sh windows)"
bash "$src/tests/trigo/symbols.sh" "$win" ||
  fail "the Windows build's object files"
start_wine
bash "$src/tests/trigo/table.sh" "$src/tests/trigo/reference.txt" wine "$exe" ||
  fail "the Windows build's trigonometry"
