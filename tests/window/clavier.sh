#!/usr/bin/env bash
# The keyboard of each program in a real window under Xvfb, through SDL's
# key events: a target's letter acts as its click (A and Shift+A on the
# motor's ALIM box, the generator's E on the drive wheel), the motor with a
# French keyboard, where the key printed A is where QWERTY has Q; Space
# pauses, the window's title says so and no pixel changes over 2 s; L's
# slow motion in the title; Space again resumes; F1 opens the help box,
# Enter closes it. The program then ends with code 0 when closed.
#   bash clavier.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

start_xvfb
s=$tmp/shot.png

keys() {
  xdotool windowfocus --sync "$wid" key --delay 50 "$@"
}

# Waits up to 10 s for the window's title to be $1.
wait_title() {
  local end=$((SECONDS + 10)) name
  while [ "$SECONDS" -lt "$end" ]; do
    name=$(xdotool getwindowname "$wid" 2>/dev/null)
    [ "$name" = "$1" ] && return 0
    sleep 0.1
  done
  echo "title: '$name'" >&2
  return 1
}

# Waits up to 10 s for the count of colour $2 in region $3 to be above $1.
wait_count() {
  local end=$((SECONDS + 10))
  while [ "$SECONDS" -lt "$end" ]; do
    import -window "$wid" "$s" 2>/dev/null && [ "$(count "$s" "$2" "$3")" -gt "$1" ] &&
      return 0
    sleep 0.1
  done
  return 1
}

# Whether two captures $2 seconds apart are identical: $1 "same" or "differ".
still() {
  import -window "$wid" "$tmp/a.rgb" 2>/dev/null || fail "$prog: no capture"
  sleep "$2"
  import -window "$wid" "$tmp/b.rgb" 2>/dev/null || fail "$prog: no capture"
  if cmp -s "$tmp/a.rgb" "$tmp/b.rgb"; then [ "$1" = same ]; else [ "$1" = differ ]; fi
}

pause_and_resume() {
  keys space
  wait_title "$title (pause)" || fail "$prog: no pause in the title"
  sleep 0.2
  still same 2 || fail "$prog: pixels changed while paused"
  keys l
  wait_title "$title (pause, lent)" || fail "$prog: no slow motion in the title"
  keys space
  wait_title "$title (lent)" || fail "$prog: still paused after Space"
  still differ 1 || fail "$prog: nothing moves after resuming"
  keys l
  wait_title "$title" || fail "$prog: the title did not come back"
}

prog=moteur title="MOTEUR SYNCHRONE"
setxkbmap -layout fr || fail "no French keyboard layout"
start_program moteur
wid=$(find_window "$title") || fail "no window titled $title"
wait_count 0 '#FF0000' 40x20+5+12 || fail "moteur: the window was not painted"
# Q, where the US layout has A, is no target's letter.
keys q
sleep 0.5
import -window "$wid" "$s" 2>/dev/null || fail "moteur: no capture"
[ "$(count "$s" '#00FF00' 40x20+5+12)" -eq 0 ] || fail "moteur: Q acted as A"
keys a
wait_count 0 '#00FF00' 40x20+5+12 || fail "moteur: A did not turn ALIM green"
keys shift+a
wait_count 0 '#FF0000' 40x20+5+12 || fail "moteur: Shift+A did not turn ALIM red"
keys a a a r
wait_count 0 '#00FF00' 40x20+5+12 || fail "moteur: A did not switch the supply on"
sleep 1
pause_and_resume
# F1: a second window with the program's name, the help box, which Enter
# closes; the program then goes on.
keys F1
box() {
  local id
  for id in $(xwininfo -root -tree | grep -F "\"$title\":" | awk '{ print $1 }'); do
    [ $((id)) -ne "$wid" ] && { echo "$id"; return; }
  done
}
retry eval '[ -n "$(box)" ]' || fail "moteur: F1 opened no box"
grep -q "^$title: Alimentation sous tension" "$tmp/moteur.err" ||
  fail "moteur: the help box does not begin with the state in words"
grep -q "^Espace : pause, reprise." "$tmp/moteur.err" ||
  fail "moteur: the help box's keys are not on stderr"
xdotool windowfocus --sync "$(box)" key Return
retry eval '[ -z "$(box)" ]' || fail "moteur: Enter did not close the help box"
still differ 1 || fail "moteur: nothing moves after the help box"
close_window "$pid" "$wid" "moteur"
echo "ok: moteur"

prog=generatrice title="GENERATRICE SYNCHRONE"
setxkbmap -layout us || fail "no US keyboard layout"
start_program generatrice
wid=$(find_window "$title") || fail "no window titled $title"
wait_count 90 '#FFFFFF' 10x10+600+100 || fail "generatrice: the window was not painted"
[ "$(count "$s" '#FF0000' 214x80+153+183)" -eq 0 ] ||
  fail "generatrice: red above the magnet before any key"
keys e e e e e
wait_count 0 '#FF0000' 214x80+153+183 || fail "generatrice: the magnet did not turn after E"
pause_and_resume
close_window "$pid" "$wid" "generatrice"
echo "ok: generatrice"
echo PASS
