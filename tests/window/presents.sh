#!/usr/bin/env bash
# What the window shows is what the program drew: each program in a real
# window under Xvfb, every display on (the benchmarks' scenes), animates for
# a second of presents of the changed rectangles, then is paused; the window
# is then covered and uncovered, which has the whole picture sent again.
# The two shots must be the same, pixel for pixel: a present whose pixels
# went to the wrong place, or that the server read after the next tick had
# overwritten them, leaves the window different from the picture.
#   bash presents.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

closer=$build/tests/x11-close
cover=$build/tests/x11-cover
[ -x "$closer" ] || fail "no close helper at $closer"
[ -x "$cover" ] || fail "no cover helper at $cover"
start_xvfb
client_area

# Window $1 shot into $2.
shot() { import -window "$1" "$2" 2>/dev/null; }
# The number of pixels that differ between the shots $1 and $2.
differ() { compare -metric AE "$1" "$2" null: 2>&1; }

# program, title, scene of bench/scenes/
check() {
  local prog=$1 title=$2 name=$3
  start_program "$prog"
  wid=$(find_window "$title") || fail "$name: no window titled '$title'"
  xdotool windowmove --sync "$wid" 0 0 || fail "$name: move"
  scene_pause=0.05 play_scene "$src/bench/scenes/$name.scenario" ||
    fail "$name: the scene could not be played"
  sleep 1
  xdotool windowfocus --sync "$wid" key space || fail "$name: pause"
  sleep 0.5
  shot "$wid" "$tmp/drawn.png" || fail "$name: no shot while paused"

  rm -f "$tmp/fifo"
  mkfifo "$tmp/fifo"
  "$cover" 0 0 "$client_w" "$client_h" <"$tmp/fifo" >"$tmp/cover.out" &
  local cover_pid=$!
  exec 6>"$tmp/fifo"
  retry grep -q mapped "$tmp/cover.out" || fail "$name: the cover did not map"
  exec 6>&-
  wait "$cover_pid" || fail "$name: the cover helper failed"
  # Until the whole picture has come back (at most the retry's time).
  same() {
    shot "$wid" "$tmp/whole.png" && [ "$(differ "$tmp/drawn.png" "$tmp/whole.png")" = 0 ]
  }
  retry same || fail "$name: the window differs from its whole picture in" \
    "$(differ "$tmp/drawn.png" "$tmp/whole.png") pixels"
  close_window "$pid" "$wid" "$name"
  echo "ok: $name"
}

check moteur "MOTEUR SYNCHRONE" moteur
check generatrice "GENERATRICE SYNCHRONE" generatrice_aimant
check generatrice "GENERATRICE SYNCHRONE" generatrice_champ
echo PASS
