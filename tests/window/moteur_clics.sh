#!/usr/bin/env bash
# The motor in a real window under Xvfb: a left click on ALIM turns its
# label green, and some seconds later the magnet has turned away from its
# start position and operating points are on the torque-speed chart; the
# program ends with code 0 when the window manager closes it.
#   bash moteur_clics.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

exe=$build/moteur/moteur
closer=$build/tests/x11-close
[ -x "$exe" ] || fail "no program at $exe"
[ -x "$closer" ] || fail "no close helper at $closer"
start_xvfb

"$exe" >"$tmp/out" 2>"$tmp/err" &
pid=$!
pids+=("$pid")
wid=$(find_window "MOTEUR SYNCHRONE") || fail "no window titled MOTEUR SYNCHRONE"
shot=$tmp/shot.png

# The first paint on screen: the chart's white square and a red ALIM.
painted=
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  if import -window "$wid" "$shot" 2>/dev/null &&
    [ "$(count "$shot" '#FFFFFF' 10x10+600+100)" -eq 100 ] &&
    [ "$(count "$shot" '#FF0000' 40x20+5+12)" -gt 0 ]; then
    painted=1
    break
  fi
  sleep 0.1
done
[ -n "$painted" ] || fail "the window was not painted (no chart, no red ALIM)"
[ "$(count "$shot" '#00FF00' 40x20+5+12)" -eq 0 ] || fail "ALIM green before any click"
# At start the magnet lies at -30 degrees: its north pole covers (330, 255)
# and nothing red lies below the centre on the left.
[ "$(count "$shot" '#FF0000' 20x20+160+300)" -eq 0 ] ||
  fail "red lower left of the centre before any click"
# No operating point yet on the chart.
[ "$(count "$shot" '#9B9B00' 300x340+466+10)" -eq 0 ] ||
  fail "the chart is not empty at start"

# One left click on ALIM, at client coordinates.
xdotool mousemove --window "$wid" 20 20 click 1 || fail "click on ALIM"

green=
deadline=$((SECONDS + 10))
while [ "$SECONDS" -lt "$deadline" ]; do
  if import -window "$wid" "$shot" 2>/dev/null &&
    [ "$(count "$shot" '#00FF00' 40x20+5+12)" -gt 0 ]; then
    green=1
    break
  fi
  sleep 0.1
done
[ -n "$green" ] || fail "ALIM did not turn green"
[ "$(count "$shot" '#FF0000' 40x20+5+12)" -eq 0 ] || fail "ALIM still partly red"

# Then the magnet turns (its start position's north half leaves the upper
# right) and dark-yellow trail dots appear right of the torque axis.
turned=
plotted=
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  if import -window "$wid" "$shot" 2>/dev/null; then
    [ "$(count "$shot" '#FF0000' 8x8+326+251)" -lt 64 ] && turned=1
    [ "$(count "$shot" '#9B9B00' 300x340+466+10)" -gt 0 ] && plotted=1
    [ -n "$turned" ] && [ -n "$plotted" ] && break
  fi
  sleep 0.2
done
[ -n "$turned" ] || fail "the magnet did not turn"
[ -n "$plotted" ] || fail "no operating points on the chart"
kill -0 "$pid" 2>/dev/null || fail "the program ended"

close_window "$pid" "$wid" "$tmp/err"
echo PASS
