#!/usr/bin/env bash
# Each program in a real window under Xvfb: it opens its window with its
# title and client size, paints the background, the copper coils and the
# instructions panel, takes a left and a right click, keeps its picture when
# enlarged, and ends with exit code 0 when the window manager asks it to
# close, or at once on SIGTERM while it waits for its next tick.
#   bash programs_window.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

closer=$build/tests/x11-close
[ -x "$closer" ] || fail "no close helper at $closer"
start_xvfb
client_area

# Takes a screenshot of window $1 into $2 and checks that it is $3 (WxH)
# with background colour all over the region $4 (WxH+X+Y) of $5 pixels.
shot_shows() {
  import -window "$1" "$2" 2>/dev/null &&
    [ "$(identify -format '%wx%h' "$2")" = "$3" ] &&
    [ "$(count "$2" '#00C8C8' "$4")" -ge "$5" ]
}

# Takes a screenshot of window $1 into $2 and checks that colour $3 is in
# the region $4.
shows() {
  import -window "$1" "$2" 2>/dev/null && [ "$(count "$2" "$3" "$4")" -gt 0 ]
}

# program, title, panel region (WxH+X+Y), a click position, and optionally a
# colour that the left click brings into a region and the right click takes
# away again
check() {
  local prog=$1 title=$2 panel=$3 cx=$4 cy=$5 mark=${6:-} mark_area=${7:-}
  local shot=$tmp/$1.png pid wid
  start_program "$prog"
  wid=$(find_window "$title") || fail "$prog: no window titled '$title'"

  # The first paint reaches the screen: mostly background.
  retry shot_shows "$wid" "$shot" "$client" "$client+0+0" 100000 ||
    fail "$prog: no $client client area (the runner's) mostly of background (0,200,200)"
  [ "$(count "$shot" '#FF6E00' "$client+0+0")" -gt 0 ] ||
    fail "$prog: no copper (255,110,0) coil pixel"
  [ "$(count "$shot" '#000000' "$panel")" -gt 0 ] ||
    fail "$prog: no black text in the panel $panel"

  xdotool mousemove --window "$wid" "$cx" "$cy" click 1 || fail "$prog: left click"
  if [ -n "$mark" ]; then
    retry shows "$wid" "$shot" "$mark" "$mark_area" ||
      fail "$prog: the left click did not show $mark in $mark_area"
  fi
  xdotool mousemove --window "$wid" "$cx" "$cy" click 3 || fail "$prog: right click"
  if [ -n "$mark" ]; then
    retry eval '! shows "$wid" "$shot" "$mark" "$mark_area"' ||
      fail "$prog: the right click did not take $mark away from $mark_area"
  fi
  sleep 0.2
  kill -0 "$pid" 2>/dev/null || fail "$prog: ended after the clicks"

  # Enlarged by the desktop: the new strip is background, the old picture
  # stays where it was.
  xdotool windowsize "$wid" 900 650 || fail "$prog: resize"
  retry shot_shows "$wid" "$shot" 900x650 80x650+820+0 52000 ||
    fail "$prog: the enlarged window's new strip is not background"
  [ "$(count "$shot" '#000000' "$panel")" -gt 0 ] ||
    fail "$prog: the panel's text is gone after the resize"
  kill -0 "$pid" 2>/dev/null || fail "$prog: ended after the resize"

  close_window "$pid" "$wid" "$prog"
  echo "ok: $prog"
}

# A program asked to end by signal $2 ends within half a second, with exit
# code 0 as when its window is closed.
ends_on_signal() {
  local prog=$1 sig=$2 title=$3
  local pid
  start_program "$prog"
  find_window "$title" >/dev/null || fail "$prog: no window titled '$title'"
  sleep 0.5
  kill "-$sig" "$pid"
  ends_within "$pid" 0.5 || fail "$prog: still running 0.5 s after SIG$sig"
  [ "$code" -eq 0 ] || fail "$prog: exit code $code after SIG$sig"
  echo "ok: $prog ends on SIG$sig"
}

# The motor's panel is in the lower right, the generator's in the top left.
# Clicks: the motor's supply box, whose label turns green while the supply
# is on; the generator's drive wheel.
check moteur "MOTEUR SYNCHRONE" 330x187+450+370 20 20 '#00FF00' 50x50+0+0
check generatrice "GENERATRICE SYNCHRONE" 400x196+0+0 150 480
ends_on_signal moteur TERM "MOTEUR SYNCHRONE"
ends_on_signal generatrice TERM "GENERATRICE SYNCHRONE"
echo PASS
