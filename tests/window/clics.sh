#!/usr/bin/env bash
# Each program in a real window under Xvfb, clicked as a user would, its
# screen checked before and after the clicks; it then ends with code 0 when
# the window manager closes it.
#  - The motor: a left click on ALIM turns its label green, and some seconds
#    later the magnet has turned away from its start position and operating
#    points are on the torque-speed chart.
#  - The generator: left clicks on the drive wheel and on voltmeter 1, then
#    within some seconds the magnet has turned away from its rest position
#    and voltmeter 1's green trace is on the chart.
#   bash clics.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

declare -A titles=([moteur]="MOTEUR SYNCHRONE"
                   [generatrice]="GENERATRICE SYNCHRONE")

# The steps of each program, in order. Columns:
#   program, step, its argument, colour, regions (WxH+X+Y, several joined by
#   commas are summed), test on the pixel count, and what failed otherwise.
# Steps:
#   wait S   takes shots until the test holds, for up to S seconds
#   shot -   the test on the last shot taken
#   click X,Y[,N]  N left clicks (1 by default) at client coordinates
steps='
# The first paint: the chart'\''s white square and, on the motor, a red ALIM.
moteur      wait  30  #FFFFFF 10x10+600+100 =100 the window was not painted (no white chart)
moteur      wait  30  #FF0000 40x20+5+12    >0   the window was not painted (no red ALIM)
moteur      shot  -   #00FF00 40x20+5+12    =0   ALIM green before any click
# At start the magnet lies at -30 degrees: its north pole covers (330, 255)
# and nothing red lies below the centre on the left.
moteur      shot  -   #FF0000 20x20+160+300 =0   red lower left of the centre before any click
moteur      shot  -   #9B9B00 300x340+466+10 =0  the chart is not empty at start
moteur      click 20,20 - -                 -    click on ALIM
moteur      wait  10  #00FF00 40x20+5+12    >0   ALIM did not turn green
moteur      shot  -   #FF0000 40x20+5+12    =0   ALIM still partly red
# The magnet turns (its start position'\''s north half leaves the upper right)
# and dark-yellow trail dots appear right of the torque axis.
moteur      wait  30  #FF0000 8x8+326+251   <64  the magnet did not turn
moteur      wait  30  #9B9B00 300x340+466+10 >0  no operating points on the chart

generatrice wait  30  #FFFFFF 10x10+600+100 =100 the window was not painted (no white chart)
# At rest the magnet lies along the horizontal band y 275...305.
generatrice shot  -   #FF0000 214x80+153+183 =0  red above the magnet before any click
# Five clicks on the wheel set the rotor turning; one on voltmeter 1 shows
# its voltage.
generatrice click 150,480,5 - -             -    click on the wheel
generatrice click 80,376 - -                -    click on voltmeter 1
# Red above or below the rest band means the magnet has turned; green dots
# inside the chart are voltmeter 1'\''s trace.
generatrice wait  15  #FF0000 214x80+153+183,214x80+153+318 >0 the magnet did not turn
generatrice wait  15  #00C800 340x340+465+30 >0  voltmeter 1'\''s trace is not on the chart
'

closer=$build/tests/x11-close
[ -x "$closer" ] || fail "no close helper at $closer"
start_xvfb

# Whether the shot $1 has a count of colour $2 in the regions $3 that
# passes the test $4 (=N, <N or >N).
passes() {
  local regions n
  IFS=, read -r -a regions <<<"$3"
  n=$(count "$1" "$2" "${regions[@]}")
  case $4 in
  =*) [ "$n" -eq "${4#=}" ] ;;
  \<*) [ "$n" -lt "${4#<}" ] ;;
  \>*) [ "$n" -gt "${4#>}" ] ;;
  *) fail "unknown test $4" ;;
  esac
}

# Shoots window $1 into $2 until the test "$3 $4 $5" passes, for up to $6
# seconds.
wait_for() {
  local end=$((SECONDS + $6))
  while [ "$SECONDS" -lt "$end" ]; do
    import -window "$1" "$2" 2>/dev/null && passes "$2" "$3" "$4" "$5" &&
      return 0
    sleep 0.1
  done
  return 1
}

# The program still runs, then ends with code 0 when closed.
finish() {
  kill -0 "$pid" 2>/dev/null || fail "$prog: the program ended"
  close_window "$pid" "$wid" "$prog"
  echo "ok: $prog"
}

prog=
while read -r p step arg colour regions test why; do
  case $p in '' | '#'*) continue ;; esac
  if [ "$p" != "$prog" ]; then
    [ -z "$prog" ] || finish
    prog=$p
    title=${titles[$prog]}
    start_program "$prog"
    wid=$(find_window "$title") || fail "$prog: no window titled $title"
    shot=$tmp/$prog.png
  fi
  case $step in
  wait) wait_for "$wid" "$shot" "$colour" "$regions" "$test" "$arg" ||
    fail "$prog: $why" ;;
  shot) passes "$shot" "$colour" "$regions" "$test" || fail "$prog: $why" ;;
  click)
    IFS=, read -r x y times <<<"$arg"
    for _ in $(seq "${times:-1}"); do
      xdotool mousemove --window "$wid" "$x" "$y" click 1 ||
        fail "$prog: $why"
    done
    ;;
  *) fail "unknown step $step" ;;
  esac
done <<<"$steps"
[ -n "$prog" ] && finish
echo PASS
