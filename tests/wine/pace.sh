#!/usr/bin/env bash
# Ticks a second of both Windows programs under Wine, whose timer comes
# every 10 ms (100 a second), read from their pictures: each program is
# paused at rest, set going by its letters (the generator's wheel, the
# motor's supply and resultant field), run for SECONDS (10 by default)
# between two presses of Space, and its paused picture of the rotor's disc
# is found among the runner's after N ticks from the same clicks: N is the
# ticks run. Nothing is captured while it runs, since a capture holds the X
# server and with it the program's drawing.
# Prints "PROGRAM: N ticks in S s: R a second" for each, and fails when R
# lies outside 63.5 to 64.5. A measurement run by hand (its figures are in
# the report), not part of the test run.
#   bash pace.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR [SECONDS [PROGRAM]]
# With PROGRAM (moteur or generatrice), that program alone.
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"
seconds=${4:-10}
only=${5:-}

need_windows_programs wine wineboot wineserver xdotool import convert compare bc
start_wine

key() {
  xdotool windowfocus --sync "$wid" key "$1" || fail "key $1"
}

# Measures program $1 (window title $2), set going by the keys $3 while
# paused, the same as the runner's clicks $4.
measure() {
  local disc="214x214+153+183" t0 t1 elapsed lo hi n scenario best= fewest= c rate k
  "$build/runner/$1-runner" -e "tick 1; snapshot $tmp/$1.png" || fail "the runner of $1 failed"
  start_exe "$1" "$2"
  wait_painted "$tmp/$1.png" || fail "$1: the window was never painted"
  key space
  for k in $3; do key "$k"; done
  sleep 0.5
  t0=$(date +%s.%N)
  key space
  sleep "$seconds"
  t1=$(date +%s.%N)
  key space
  elapsed=$(echo "$t1 - $t0" | bc -l)
  sleep 0.5
  shot "$tmp/paused.png" || fail "$1: no capture"
  convert "$tmp/paused.png" -crop "214x214+$((153 + ox))+$((183 + oy))" +repage "$tmp/disc.png"
  close_and_wait "$1"
  # Between 60 and 105 ticks a second.
  lo=$((seconds * 60))
  hi=$((seconds * 105))
  scenario="$4; tick $lo; snapshot $tmp/n-$lo.png"
  for n in $(seq $((lo + 1)) "$hi"); do
    scenario="$scenario; tick 1; snapshot $tmp/n-$n.png"
  done
  "$build/runner/$1-runner" -e "$scenario" || fail "the runner of $1 failed"
  for n in $(seq "$lo" "$hi"); do
    convert "$tmp/n-$n.png" -crop "$disc" +repage "$tmp/n-disc.png"
    c=$(compare -metric AE "$tmp/n-disc.png" "$tmp/disc.png" null: 2>&1)
    c=${c%% *}
    c=${c%.*}
    if [ -z "$fewest" ] || [ "$c" -lt "$fewest" ]; then
      best=$n
      fewest=$c
    fi
    rm -f "$tmp/n-$n.png"
  done
  rate=$(echo "scale=2; $best / $elapsed" | bc -l)
  echo "$1: $best ticks in $(printf %.3f "$elapsed") s: $rate a second ($fewest pixels of the disc differ from the runner's)"
  [ "$(echo "$rate >= 63.5 && $rate <= 64.5" | bc -l)" = 1 ] ||
    fail "$1: $rate ticks a second, not 64"
}

[ "$only" = moteur ] || measure generatrice "GENERATRICE SYNCHRONE" "e" "left 151 480"
[ "$only" = generatrice ] || measure moteur "MOTEUR SYNCHRONE" "a r" "left 25 25; left 260 290"
echo PASS
