#!/usr/bin/env bash
# The generator in a real window under Xvfb: left clicks on the drive wheel
# and on voltmeter 1, then within some seconds the magnet has turned away
# from its rest position and voltmeter 1's green trace is on the chart; the
# program ends with code 0 when the window manager closes it.
#   bash generatrice_clics.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

exe=$build/generatrice/generatrice
closer=$build/tests/x11-close
[ -x "$exe" ] || fail "no program at $exe"
[ -x "$closer" ] || fail "no close helper at $closer"
start_xvfb

"$exe" >"$tmp/out" 2>"$tmp/err" &
pid=$!
pids+=("$pid")
wid=$(find_window "GENERATRICE SYNCHRONE") || fail "no window titled GENERATRICE SYNCHRONE"
shot=$tmp/shot.png

# The first paint on screen: the chart's white square.
painted=
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  if import -window "$wid" "$shot" 2>/dev/null &&
    [ "$(count "$shot" '#FFFFFF' 10x10+600+100)" -eq 100 ]; then
    painted=1
    break
  fi
  sleep 0.1
done
[ -n "$painted" ] || fail "the window was not painted (no white chart)"
# At rest the magnet lies along the horizontal band y 275...305.
[ "$(count "$shot" '#FF0000' 214x80+153+183)" -eq 0 ] ||
  fail "red above the magnet before any click"

# Five left clicks on the wheel set the rotor turning; one on voltmeter 1
# shows its voltage. Client coordinates are the window's own.
for _ in 1 2 3 4 5; do
  xdotool mousemove --window "$wid" 150 480 click 1 || fail "click on the wheel"
done
xdotool mousemove --window "$wid" 80 376 click 1 || fail "click on voltmeter 1"

# Red above or below the rest band means the magnet has turned; green dots
# inside the chart are voltmeter 1's trace.
turned=
traced=
deadline=$((SECONDS + 15))
while [ "$SECONDS" -lt "$deadline" ]; do
  if import -window "$wid" "$shot" 2>/dev/null; then
    red=$(($(count "$shot" '#FF0000' 214x80+153+183) +
      $(count "$shot" '#FF0000' 214x80+153+318)))
    [ "$red" -gt 0 ] && turned=1
    [ "$(count "$shot" '#00C800' 340x340+465+30)" -gt 0 ] && traced=1
    [ -n "$turned" ] && [ -n "$traced" ] && break
  fi
  sleep 0.1
done
[ -n "$turned" ] || fail "the magnet did not turn"
[ -n "$traced" ] || fail "voltmeter 1's trace is not on the chart"
kill -0 "$pid" 2>/dev/null || fail "the program ended"

close_window "$pid" "$wid" "$tmp/err"
echo PASS
