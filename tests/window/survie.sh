#!/usr/bin/env bash
# Each program in a real window under Xvfb survives being resized to 1 x 1
# and to 4000 x 3000, unmapped and mapped again (what minimising and
# restoring do to it), and covered by another window and uncovered; after
# each, the window shows its scene again with the state it had (the motor's
# supply stays on: ALIM green), and it still animates. It then ends with
# code 0 when asked to close.
#   bash survie.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

closer=$build/tests/x11-close
cover=$build/tests/x11-cover
[ -x "$closer" ] || fail "no close helper at $closer"
[ -x "$cover" ] || fail "no cover helper at $cover"
start_xvfb
client_area

# The scene in the client area of window $1, shot into $2: mostly
# background, copper coils, black text in the panel $3, and the colour $4
# in the region $5.
scene() {
  import -window "$1" "$2" 2>/dev/null &&
    [ "$(count "$2" '#00C8C8' "$client+0+0")" -ge 100000 ] &&
    [ "$(count "$2" '#FF6E00' "$client+0+0")" -gt 0 ] &&
    [ "$(count "$2" '#000000' "$3")" -gt 0 ] &&
    [ "$(count "$2" "$4" "$5")" -gt 0 ]
}

# The rotor region of two shots taken a moment apart differs: it animates.
animates() {
  import -window "$1" "$tmp/a.png" 2>/dev/null && sleep 0.3 &&
    import -window "$1" "$tmp/b.png" 2>/dev/null &&
    ! cmp -s <(convert "$tmp/a.png" -crop 200x200+160+190 +repage rgb:-) \
      <(convert "$tmp/b.png" -crop 200x200+160+190 +repage rgb:-)
}

alive() {
  kill -0 "$pid" 2>/dev/null || fail "$prog: ended $1"
}

# program, title, panel region, a left click that starts the animation, and
# a colour and region that show the state it set
check() {
  prog=$1
  local title=$2 panel=$3 cx=$4 cy=$5 mark=$6 area=$7
  local shot=$tmp/$prog.png wid
  start_program "$prog"
  wid=$(find_window "$title") || fail "$prog: no window titled '$title'"
  # At the screen's top left, so that screen and client coordinates agree.
  xdotool windowmove --sync "$wid" 0 0 || fail "$prog: move"
  xdotool mousemove --window "$wid" "$cx" "$cy" click 1 || fail "$prog: click"
  retry scene "$wid" "$shot" "$panel" "$mark" "$area" ||
    fail "$prog: no scene after the start"
  retry animates "$wid" || fail "$prog: does not animate after the click"

  local size
  for size in "1 1" "4000 3000" "1 1"; do
    xdotool windowsize "$wid" $size || fail "$prog: resize to $size"
    sleep 0.5
    alive "after the resize to $size"
  done
  xdotool windowsize "$wid" "$client_w" "$client_h" || fail "$prog: resize back"
  retry scene "$wid" "$shot" "$panel" "$mark" "$area" ||
    fail "$prog: no scene after 1 x 1, 4000 x 3000 and back"
  retry animates "$wid" || fail "$prog: stopped animating after the resizes"

  # Seen while 4000 x 3000: the old picture stays where it was, and on
  # screen the newly exposed strip is background past the motor's chart.
  xdotool windowsize "$wid" 4000 3000 || fail "$prog: resize to 4000 x 3000"
  big() {
    import -window root "$tmp/root.png" 2>/dev/null &&
      [ "$(count "$tmp/root.png" '#00C8C8' 194x768+830+0)" -eq 148992 ] &&
      [ "$(count "$tmp/root.png" '#000000' "$panel")" -gt 0 ] &&
      [ "$(count "$tmp/root.png" "$mark" "$area")" -gt 0 ]
  }
  retry big || fail "$prog: at 4000 x 3000 the scene or the new strip is wrong"
  xdotool windowsize "$wid" "$client_w" "$client_h" || fail "$prog: resize back"
  alive "after the resize back"

  # Minimised and restored.
  xdotool windowunmap --sync "$wid" || fail "$prog: unmap"
  sleep 0.5
  alive "while unmapped"
  xdotool windowmap --sync "$wid" || fail "$prog: map"
  retry scene "$wid" "$shot" "$panel" "$mark" "$area" ||
    fail "$prog: no scene after being mapped again"
  retry animates "$wid" || fail "$prog: stopped animating after the map"

  # Covered and uncovered: while covered the screen shows the cover, then
  # the program's picture comes back.
  rm -f "$tmp/fifo"
  mkfifo "$tmp/fifo"
  "$cover" 0 0 "$client_w" "$client_h" <"$tmp/fifo" >"$tmp/cover.out" &
  local cover_pid=$!
  exec 6>"$tmp/fifo"
  retry grep -q mapped "$tmp/cover.out" || fail "$prog: the cover did not map"
  import -window root "$tmp/root.png" 2>/dev/null || fail "$prog: screenshot"
  [ "$(count "$tmp/root.png" '#00C8C8' "$client+0+0")" -eq 0 ] ||
    fail "$prog: the program draws over the window that covers it"
  sleep 0.3
  exec 6>&-
  wait "$cover_pid" || fail "$prog: the cover helper failed"
  retry scene "$wid" "$shot" "$panel" "$mark" "$area" ||
    fail "$prog: no scene after being uncovered"
  alive "after being uncovered"

  close_window "$pid" "$wid" "$prog"
  echo "ok: $prog"
}

# Motor: the supply on (ALIM green) turns the field and the magnet.
# Generator: the drive wheel's first step turns the magnet; its red north
# pole stays in the rotor.
check moteur "MOTEUR SYNCHRONE" 330x187+450+370 20 20 '#00FF00' 50x50+0+0
check generatrice "GENERATRICE SYNCHRONE" 400x196+0+0 150 480 '#FF0000' \
  200x200+160+190
echo PASS
