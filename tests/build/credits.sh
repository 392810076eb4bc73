#!/usr/bin/env bash
# The credit lines are given in UTF-8 when the build is configured and stored
# as Latin-1 bytes; a character outside Latin-1 must stop the configure step.
set -u
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(credits_check NONE)
include("$src/cmake/credits.cmake")
CMAKE
fail=0

cmake -S "$work" -B "$work/ok" "-Dauthor_credit=Zoé \"Ä\"" "-Dschool_credit=Lycée d'Arçonnay" >/dev/null
header="$work/ok/generated/credits.h"
# Compile the header and dump the bytes of both literals.
cat > "$work/dump.cpp" <<'CPP'
#include <cstdio>
#include "credits.h"
int main() {
  for (const char *p = AUTHOR_CREDIT; *p; ++p) std::printf("%02x", (unsigned char)*p);
  std::printf(" ");
  for (const char *p = SCHOOL_CREDIT; *p; ++p) std::printf("%02x", (unsigned char)*p);
  std::printf("\n");
}
CPP
g++ -I "$work/ok/generated" "$work/dump.cpp" -o "$work/dump" || { echo "FAIL: header does not compile"; exit 1; }
got=$("$work/dump")
# "Zoé \"Ä\"" and "Lycée d'Arçonnay" in Latin-1
want="5a6fe92022c422 4c7963e9652064274172e76f6e6e6179"
if [ "$got" = "$want" ]; then echo "ok: Latin-1 bytes $got"; else echo "FAIL: got $got, want $want"; fail=1; fi

# A character beyond Latin-1 (the ligature U+0152) stops the configure step.
if out=$(cmake -S "$work" -B "$work/bad" "-Dschool_credit=Lycée Œuvre" 2>&1); then
  echo "FAIL: configure accepted a character outside Latin-1"; fail=1
elif ! grep -q "Latin-1" <<<"$out"; then
  echo "FAIL: no clear message: $out"; fail=1
else
  echo "ok: non-Latin-1 credit refused"
fi

# The defaults configure and name nobody in particular.
cmake -S "$work" -B "$work/def" >/dev/null || { echo "FAIL: defaults do not configure"; fail=1; }

exit $fail
