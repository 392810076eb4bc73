#!/usr/bin/env bash
# Each program on a display scaled by the environment (GDK_SCALE), under
# Xvfb: the window is the scene enlarged by the whole factor, every scene
# pixel a sharp square block, exactly the headless runner's picture; clicks
# land on the scene pixel they cover, also on the edges of a click zone; a
# factor that would not fit the screen is lowered, and anything but a whole
# number is ignored.
#   bash scaled_window.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

closer=$build/tests/x11-close
[ -x "$closer" ] || fail "no close helper at $closer"
start_xvfb 2000x1300x24
client_area
twice=$((client_w * 2))x$((client_h * 2)) # the client area at scale 2

pid=
wid=
# Starts program $1 with GDK_SCALE set to $2 (unset when empty) and waits for
# its window, titled $3.
start() {
  local exe=$build/$1/$1
  [ -x "$exe" ] || fail "no program at $exe"
  if [ -n "$2" ]; then
    GDK_SCALE=$2 "$exe" >"$tmp/$1.out" 2>"$tmp/$1.err" &
  else
    env -u GDK_SCALE "$exe" >"$tmp/$1.out" 2>"$tmp/$1.err" &
  fi
  pid=$!
  pids+=("$pid")
  wid=$(find_window "$3") || fail "$1: no window titled '$3'"
}

# Whether window $1's screenshot, into $2, is exactly the image $3.
shot_is() {
  import -window "$1" "$2" 2>/dev/null &&
    [ "$(compare -metric AE "$2" "$3" null: 2>&1)" = 0 ]
}

# The picture of a program at rest, enlarged twice with nearest pixels, is
# what the window shows.
for row in "moteur MOTEUR SYNCHRONE" "generatrice GENERATRICE SYNCHRONE"; do
  prog=${row%% *}
  title=${row#* }
  "$build/runner/$prog-runner" -e "tick 20; snapshot $tmp/$prog-1x.png" ||
    fail "$prog: runner snapshot"
  convert "$tmp/$prog-1x.png" -sample 200% "$tmp/$prog-2x.png" ||
    fail "$prog: enlarging the snapshot"
  start "$prog" 2 "$title"
  [ "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')" = "$twice" ] ||
    fail "$prog at scale 2: window is not $twice"
  retry shot_is "$wid" "$tmp/$prog-shot.png" "$tmp/$prog-2x.png" ||
    fail "$prog at scale 2: the window is not the scene enlarged twice"
  close_window "$pid" "$wid"
  echo "ok: $prog at scale 2"
done

# The factor taken for each GDK_SCALE: whole numbers, lowered to what fits
# the 2000x1300 screen, and 1 for anything else.
for row in "1 $client" "3 $twice" "x $client" "2.5 $client" "0 $client" \
  "- $client"; do
  scale=${row%% *}
  want=${row#* }
  [ "$scale" = - ] && scale=
  start moteur "$scale" "MOTEUR SYNCHRONE"
  got=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
  [ "$got" = "$want" ] || fail "GDK_SCALE='$scale': window $got, not $want"
  close_window "$pid" "$wid"
done
echo "ok: factors"

# Clicks at scale 2. ALIM takes scene pixels 1..49 each way, window pixels
# 2..99: window column 100 and column 1 are outside, (99, 99) is inside.
start moteur 2 "MOTEUR SYNCHRONE"
alim=80x40+10+24
red_alim() {
  import -window "$wid" "$tmp/shot.png" 2>/dev/null &&
    [ "$(count "$tmp/shot.png" '#FF0000' $alim)" -gt 0 ] &&
    [ "$(count "$tmp/shot.png" '#00FF00' $alim)" -eq 0 ]
}
green_alim() {
  import -window "$wid" "$tmp/shot.png" 2>/dev/null &&
    [ "$(count "$tmp/shot.png" '#00FF00' $alim)" -gt 0 ] &&
    [ "$(count "$tmp/shot.png" '#FF0000' $alim)" -eq 0 ]
}
retry red_alim || fail "ALIM not red at start"
for at in "100 40" "40 100" "1 40" "40 1"; do
  xdotool mousemove --window "$wid" $at click 1 || fail "click at $at"
  sleep 1
  red_alim || fail "a click at window ($at), outside ALIM, switched it on"
done
xdotool mousemove --window "$wid" 99 99 click 1 || fail "click at 99 99"
retry green_alim || fail "a click at window (99, 99), inside ALIM, did nothing"
xdotool mousemove --window "$wid" 2 2 click 3 || fail "right click at 2 2"
retry red_alim || fail "a right click at window (2, 2), inside ALIM, did nothing"

# Enlarged by the desktop: the new strip is background.
xdotool windowsize "$wid" 1720 1180 || fail "resize"
strip() {
  import -window "$wid" "$tmp/shot.png" 2>/dev/null &&
    [ "$(identify -format '%wx%h' "$tmp/shot.png")" = 1720x1180 ] &&
    [ "$(count "$tmp/shot.png" '#00C8C8' 120x1180+1600+0)" -ge 120000 ]
}
retry strip || fail "the enlarged window's new strip is not background"

# A size that is no whole multiple: the last window column and row, narrower
# than a block, show the scene's edge too, not what the window held before.
xdotool windowsize "$wid" 1721 1181 || fail "resize to 1721x1181"
edges() {
  import -window "$wid" "$tmp/shot.png" 2>/dev/null &&
    [ "$(identify -format '%wx%h' "$tmp/shot.png")" = 1721x1181 ] &&
    [ "$(count "$tmp/shot.png" '#00C8C8' 1x1181+1720+0)" -eq 1181 ] &&
    [ "$(count "$tmp/shot.png" '#00C8C8' 1721x1+0+1180)" -ge 1600 ]
}
retry edges || fail "the last window column or row is not painted"
kill -0 "$pid" 2>/dev/null || fail "ended after the resize"
close_window "$pid" "$wid"
echo PASS
