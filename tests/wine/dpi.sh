#!/usr/bin/env bash
# The motor under Wine with the display at 120, 144 and 192 DPI (Wine's
# LogPixels): its scene on the screen is at least as large as Windows
# stretches a program that declares nothing (the 96 DPI client area times
# DPI / 96), each screen pixel is a pixel of the scene as drawn at 96 DPI,
# and no pixel holds a colour that the scene at 96 DPI does not: the
# chart's one-pixel axis is black all along, with no blended edge. A click
# lands on the scene's target under the pointer: ALIM turns green.
#   bash dpi.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR [SHOTS_DIR]
# With SHOTS_DIR, the window's captures at each DPI are kept there as
# moteur-DPI.png.
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"
shots=${4:-}

need_windows_programs wine wineboot wineserver xdotool import xwininfo convert compare
[ -x "$build/runner/moteur-runner" ] || fail "no runner at $build/runner/moteur-runner"
# Room for the window at 192 DPI: twice the scene, and the frame.
start_wine 1800x1400x24

# Sets the display's DPI; Wine reads it when its server starts again.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >>"$tmp/wineboot.log" 2>&1 || fail "cannot set LogPixels to $1"
  wineserver -k
  wineserver -w
}

# The window's size: sets ww, wh.
window_size() {
  local info
  info=$(xwininfo -id "$wid") || fail "xwininfo $wid"
  ww=$(sed -n 's/^ *Width: //p' <<<"$info")
  wh=$(sed -n 's/^ *Height: //p' <<<"$info")
}

# The motor at rest, as the first paint leaves it (nothing moves until a
# click), captured at 96 DPI: the reference, its client area cut out.
"$build/runner/moteur-runner" -e "tick 1; snapshot $tmp/native.png" ||
  fail "the motor's runner failed"
set_dpi 96
start_exe moteur "MOTEUR SYNCHRONE"
wait_painted "$tmp/native.png" || fail "96 DPI: the window was never painted"
settle "$tmp/96.png" || fail "96 DPI: the picture does not settle"
window_size
# Wine draws the frame itself: as wide at the bottom and right as at the
# left.
w=$((ww - 2 * ox))
h=$((wh - oy - ox))
convert "$tmp/96.png" -crop "${w}x${h}+${ox}+${oy}" +repage "$tmp/ref.png"
[ -n "$shots" ] && cp "$tmp/96.png" "$shots/moteur-96.png"
close_and_wait moteur
convert "$tmp/ref.png" -unique-colors txt:- | tail -n +2 | awk '{print $3}' |
  sort >"$tmp/ref-colours" || fail "cannot list the scene's colours"
echo "96 DPI: client area ${w}x${h}, $(wc -l <"$tmp/ref-colours") colours"

for dpi in 120 144 192; do
  set_dpi "$dpi"
  # Windows stretches a program that declares nothing to the client area
  # times DPI / 96; the scene must be at least that large.
  sw=$(((w * dpi + 95) / 96))
  sh=$(((h * dpi + 95) / 96))
  convert "$tmp/ref.png" -sample "${sw}x${sh}!" "$tmp/ref-$dpi.png"
  start_exe moteur "MOTEUR SYNCHRONE"
  wait_painted "$tmp/ref-$dpi.png" || fail "$dpi DPI: the enlarged scene was never shown"
  settle "$tmp/$dpi.png" || fail "$dpi DPI: the picture does not settle"
  [ -n "$shots" ] && cp "$tmp/$dpi.png" "$shots/moteur-$dpi.png"
  window_size
  [ $((ww - ox)) -ge "$sw" ] && [ $((wh - oy)) -ge "$sh" ] ||
    fail "$dpi DPI: the window (${ww}x${wh}, client at $ox,$oy) is smaller than the scene enlarged, ${sw}x${sh}"
  convert "$tmp/$dpi.png" -crop "${sw}x${sh}+${ox}+${oy}" +repage "$tmp/scene-$dpi.png"
  # Each scene pixel, read back at the middle of the screen pixels that show
  # it, is the pixel drawn at 96 DPI.
  convert "$tmp/scene-$dpi.png" -sample "${w}x${h}!" "$tmp/back-$dpi.png"
  differ=$(compare -metric AE "$tmp/ref.png" "$tmp/back-$dpi.png" null: 2>&1)
  [ "$differ" = 0 ] || fail "$dpi DPI: $differ pixels of the scene read back differ from 96 DPI"
  # No colour the scene does not have: nothing blended.
  blended=$(convert "$tmp/scene-$dpi.png" -unique-colors txt:- | tail -n +2 |
    awk '{print $3}' | sort | comm -13 "$tmp/ref-colours" -)
  [ -z "$blended" ] || fail "$dpi DPI: colours that the scene does not have: $(echo $blended)"
  # The chart's axis, one pixel high at 96 DPI (y 180, x 470 to 800): black
  # rows all along at every DPI, the rows around it white.
  y0=$(((180 * dpi) / 96))
  rows=$(convert "$tmp/scene-$dpi.png" -crop "$(((330 * dpi) / 96))x6+$(((470 * dpi) / 96))+$((y0 - 2))" \
    +repage -scale "1x6!" txt:- | tail -n +2 | awk '{print $3}' | tr '\n' ' ')
  grep -qE '^(#FFFFFF )+(#000000 )+(#FFFFFF )*$' <<<"$rows" ||
    fail "$dpi DPI: the chart's axis rows read $rows"
  # The click on ALIM, at (20, 20) in the scene.
  xdotool mousemove --window "$wid" $((ox + 20 * dpi / 96)) $((oy + 20 * dpi / 96)) click 1 ||
    fail "$dpi DPI: click"
  green=0
  for i in $(seq 50); do
    shot "$tmp/click.png" &&
      green=$(count "$tmp/click.png" '#00FF00' "$((40 * dpi / 96))x$((20 * dpi / 96))+$((ox + 5 * dpi / 96))+$((oy + 12 * dpi / 96))")
    [ "$green" -gt 0 ] && break
    sleep 0.2
  done
  [ "$green" -gt 0 ] || fail "$dpi DPI: ALIM did not turn green after a click on it"
  close_and_wait moteur
  echo "$dpi DPI: scene ${sw}x${sh} at least $((w * dpi / 96))x$((h * dpi / 96)), every pixel the 96 DPI one, axis rows $rows"
done
echo PASS
