#!/usr/bin/env bash
# The keyboard of both Windows programs under Wine in a private X server: a
# target's letter acts as its click (A and Shift+A on the motor's ALIM box,
# E on the generator's drive wheel); Space pauses, the title says so and no
# pixel changes over 2 s, Space again resumes; L's slow motion in the
# title; F1 opens the help box and Enter closes it.
#   bash keys.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"

need_windows_programs wine wineboot wineserver xdotool import
for r in moteur generatrice; do
  [ -x "$build/runner/$r-runner" ] || fail "no runner at $build/runner/$r-runner"
done
start_wine
s=$tmp/shot.png

# Presses the keys given (xdotool's names) in the program's window.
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

# Counts the pixels of colour $1 in the client region $2 x $3 at ($4, $5)
# of capture $6 (the last one unless given).
client_count() {
  count "${6:-$s}" "$1" "$2x$3+$(($4 + ox))+$(($5 + oy))"
}

# Waits up to 10 s for client_count "$2"... to be above $1.
wait_count() {
  local above=$1 end=$((SECONDS + 10))
  shift
  while [ "$SECONDS" -lt "$end" ]; do
    shot "$s" && [ "$(client_count "$@")" -gt "$above" ] && return 0
    sleep 0.2
  done
  return 1
}

# Whether two captures $2 apart are the same: $1 "same" or "differ".
still() {
  shot "$tmp/a.png" || fail "$prog: no capture"
  sleep "$2"
  shot "$tmp/b.png" || fail "$prog: no capture"
  if "$build/tests/wine/pixel-compare" /dev/null "$tmp/a.png" "$tmp/b.png" --min 100 \
    >/dev/null; then
    [ "$1" = same ]
  else
    [ "$1" = differ ]
  fi
}

# Space pauses and resumes, L slows down; the picture holds still while
# paused and moves again after.
pause_and_resume() {
  local title=$1
  keys space
  wait_title "$title (pause)" || fail "$prog: no pause in the title"
  sleep 0.3
  still same 2 || fail "$prog: pixels changed while paused"
  keys l
  wait_title "$title (pause, lent)" || fail "$prog: no slow motion in the title"
  keys space
  wait_title "$title (lent)" || fail "$prog: still paused after Space"
  still differ 1 || fail "$prog: nothing moves after resuming"
  keys l
  wait_title "$title" || fail "$prog: the title did not come back"
}

# The motor: A switches the supply on (ALIM turns green), Shift+A off again
# (red), as the clicks do; then with the supply on and the resultant field
# shown, the pace keys and F1.
prog=moteur
"$build/runner/moteur-runner" -e "tick 1; snapshot $tmp/moteur.png" ||
  fail "the motor's runner failed"
start_exe moteur "MOTEUR SYNCHRONE"
wait_painted "$tmp/moteur.png" || fail "moteur: the window was never painted"
keys a
wait_count 0 '#00FF00' 40 20 5 12 || fail "moteur: A did not turn ALIM green"
keys shift+a
wait_count 0 '#FF0000' 40 20 5 12 || fail "moteur: Shift+A did not turn ALIM red"
[ "$(client_count '#00FF00' 40 20 5 12)" -eq 0 ] || fail "moteur: ALIM still green"
keys a a a r
wait_count 0 '#00FF00' 40 20 5 12 || fail "moteur: A did not switch the supply on"
sleep 1
pause_and_resume "MOTEUR SYNCHRONE"

# F1: a second window with the program's name, the help box; Enter closes it.
keys F1
boxes() { xdotool search --onlyvisible --name '^MOTEUR SYNCHRONE$' 2>/dev/null | wc -l; }
end=$((SECONDS + 10))
until [ "$(boxes)" -ge 2 ] || [ "$SECONDS" -ge "$end" ]; do sleep 0.2; done
[ "$(boxes)" -ge 2 ] || fail "moteur: F1 opened no box"
xdotool key Return
end=$((SECONDS + 10))
until [ "$(boxes)" -le 1 ] || [ "$SECONDS" -ge "$end" ]; do sleep 0.2; done
[ "$(boxes)" -le 1 ] || fail "moteur: Enter did not close the help box"
close_and_wait moteur

# The generator: E three times turns the magnet, as three clicks on the
# drive wheel do; then the pace keys.
prog=generatrice
"$build/runner/generatrice-runner" -e "tick 1; snapshot $tmp/generatrice.png" ||
  fail "the generator's runner failed"
start_exe generatrice "GENERATRICE SYNCHRONE"
wait_painted "$tmp/generatrice.png" || fail "generatrice: the window was never painted"
keys e e e
turned=
end=$((SECONDS + 20))
while [ "$SECONDS" -lt "$end" ]; do
  if shot "$s" && [ "$(client_count '#FF0000' 90 20 270 280)" -lt 1000 ]; then
    turned=1
    break
  fi
  sleep 0.2
done
[ -n "$turned" ] || fail "generatrice: the magnet did not turn after E"
pause_and_resume "GENERATRICE SYNCHRONE"
close_and_wait generatrice
echo PASS
