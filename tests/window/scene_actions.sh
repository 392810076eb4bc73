#!/usr/bin/env bash
# The scene player's actions: each key of the grammar by its X name, a
# repeat with the press it follows, and what a window cannot be given
# refused rather than skipped.
#   bash scene_actions.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
tool=$1/tests/scene-actions
[ -x "$tool" ] || { echo "FAIL: no scene player at $tool"; exit 1; }
status=0

expect() { # SCENARIO EXPECTED
  local got
  got=$("$tool" <<<"$1" 2>&1) || { echo "FAIL: '$1' refused: $got"; status=1; return; }
  [ "$got" = "$2" ] || { printf 'FAIL: %s\n--- got:\n%s\n--- expected:\n%s\n' "$1" "$got" "$2"; status=1; }
}
refuse() { # SCENARIO
  if "$tool" <<<"$1" >/dev/null 2>&1; then echo "FAIL: '$1' accepted"; status=1; fi
}

expect "left 20 20; right 350 130; tick 1m" "click 1 20 20
click 3 350 130
tick 3840"
expect "key a; key Shift+E; key 7; key space; key f1; key F12; key numpad0" "key a 0
key shift+e 0
key 7 0
key space 0
key F1 0
key F12 0
key KP_0 0"
expect "key left; key up; key down; key right; tick 2; key right repeat; key right repeat" "key Left 0
key Up 0
key Down 0
key Right 2
tick 2"
refuse "key a repeat"
refuse "key a; left 1 1; key a repeat"
refuse "key a; key shift+a repeat"
for c in paint "resize 100 100" "snapshot a.png" "record a.gif; stop" "lft 1 1"; do
  refuse "$c"
done
[ "$status" -eq 0 ] && echo PASS
exit "$status"
