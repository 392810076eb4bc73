#!/usr/bin/env bash
# The comparison tool on small pictures whose figures are known: identical
# drawn pixels over those drawn by either picture, the background left out,
# masked cells left out, the other picture's offset found and used.
#   bash compare_tool.sh BUILD_DIR
set -uo pipefail
compare=$1/tests/wine/pixel-compare
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ -x "$compare" ] || fail "no tool at $compare"
bg='#00C8C8'

# a: a 4 x 4 black square on the background; b: the same with one of its
# pixels red and one more black pixel elsewhere.
convert -size 10x10 "xc:$bg" -fill black -draw 'rectangle 2,2 5,5' "$tmp/a.png"
convert "$tmp/a.png" -fill red -draw 'point 3,3' -fill black -draw 'point 8,8' \
  "$tmp/b.png"
: >"$tmp/none.scene"
printf 'tick 1\n# mask 3 3 1 1\n' >"$tmp/masked.scene"

expect() { # expected output line, then the tool's arguments
  local want=$1 got
  shift
  got=$("$compare" "$@") || fail "$* failed: $got"
  [ "$got" = "$want" ] || fail "$*: '$got', expected '$want'"
}
expect "identical 16 of 16: 100.00%" "$tmp/none.scene" "$tmp/a.png" "$tmp/a.png"
# 15 of the 17 pixels that either draws: the red one differs, the extra
# black one is drawn by b only.
expect "identical 15 of 17: 88.24%" "$tmp/none.scene" "$tmp/a.png" "$tmp/b.png"
expect "identical 15 of 16: 93.75%" "$tmp/masked.scene" "$tmp/a.png" "$tmp/b.png"

# The bar: exit code 1 below it, 0 at or above it.
"$compare" "$tmp/none.scene" "$tmp/a.png" "$tmp/b.png" --min 90 >/dev/null
[ $? -eq 1 ] || fail "88.24% passed a bar of 90%"
"$compare" "$tmp/none.scene" "$tmp/a.png" "$tmp/b.png" --min 88 >/dev/null ||
  fail "88.24% failed a bar of 88%"

# a inside a larger grey frame at (3, 5): found, and compared there.
convert -size 20x20 xc:gray "$tmp/a.png" -geometry +3+5 -composite "$tmp/framed.png"
[ "$("$compare" --locate "$tmp/a.png" "$tmp/framed.png")" = "3 5" ] ||
  fail "the offset (3, 5) was not found"
expect "identical 16 of 16: 100.00%" "$tmp/none.scene" "$tmp/a.png" \
  "$tmp/framed.png" --at 3 5
expect "identical 0 of 80: 0.00%" "$tmp/none.scene" "$tmp/a.png" \
  "$tmp/framed.png" --at 0 0

# Errors: a size that does not fit, a bad mask line, a missing file.
"$compare" "$tmp/none.scene" "$tmp/framed.png" "$tmp/a.png" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a larger first picture was accepted"
printf '# mask 1 2 x\n' >"$tmp/bad.scene"
"$compare" "$tmp/bad.scene" "$tmp/a.png" "$tmp/a.png" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a bad mask line was accepted"
"$compare" "$tmp/none.scene" "$tmp/a.png" "$tmp/missing.png" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing picture was accepted"
echo PASS
