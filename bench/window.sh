#!/usr/bin/env bash
# Whole-process figures of each program in a real window under a private
# Xvfb, every display on and the machine at full speed (the same state as the
# tick benchmark):
#   - start: from launching the process to the first frame sent to the window
#   - CPU used by the process over SECONDS of animation (utime + stime from
#     /proc/PID/stat, and the scheduler's nanosecond count), as % of one core
#   - the tick pace and the presents, from the layer's statistics printed on
#     exit when PF_BENCH_STATS is set
#   - the wake-ups: how often the process went to sleep of its own accord
#   - peak resident memory (VmHWM)
#   - the X server's CPU over the same SECONDS: what the presents cost it
#   bench/window.sh [BUILD_DIR] [SECONDS] [OTHER_BUILD_DIR...]
# With other build directories, each scene runs in every build in turn, in
# the same Xvfb, so that builds compare under the same conditions.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
builds=("$(cd "${1:-build}" && pwd)")
for b in "${@:3}"; do builds+=("$(cd "$b" && pwd)"); done
set -- "${builds[0]}" "$here/.." "${2:-20}"
. "$here/../tests/window/xvfb_lib.bash"
secs=$3
closer=$build/tests/x11-close
[ -x "$closer" ] || fail "no close helper at $closer"
hz=$(getconf CLK_TCK)

scenes=$here/scenes
[ -x "$build/tests/scene-actions" ] || fail "no scene player at $build/tests/scene-actions"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Times the process went to sleep of its own accord (waits for the next
# tick or input), all threads together.
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }

# measure NAME EXE TITLE SCENE (of bench/scenes/)
measure() {
  local name=$1 exe=$2 title=$3 scene=$scenes/$4.scenario
  [ -x "$exe" ] || fail "no program at $exe"
  local t0 pid wid
  t0=$(date +%s%N)
  PF_BENCH_STATS=1 "$exe" >"$tmp/out" 2>"$tmp/program.err" &
  pid=$!
  pids+=("$pid")
  wid=$(find_window "$title") || fail "no window titled $title"
  sleep 1
  scene_pause=0.05 play_scene "$scene" || fail "$name: the scene could not be played"
  sleep 2
  local c0 n0 w0 x0 c1 n1 w1 x1
  c0=$(cpu_ticks "$pid") n0=$(cpu_ns "$pid") w0=$(wakeups "$pid")
  x0=$(cpu_ns "$xvfb_pid")
  sleep "$secs"
  c1=$(cpu_ticks "$pid") n1=$(cpu_ns "$pid") w1=$(wakeups "$pid")
  x1=$(cpu_ns "$xvfb_pid")
  local hwm
  hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  "$closer" "$wid" || fail "could not close $title"
  wait "$pid"
  local first ticks pace presents px
  first=$(sed -n 's/.*first frame sent at \([0-9]*\) us.*/\1/p' "$tmp/program.err")
  ticks=$(sed -n 's/^pf-stats: ticks \([0-9]*\) .*/\1/p' "$tmp/program.err")
  pace=$(sed -n 's/^pf-stats: ticks .*, \([0-9.]*\) per second/\1/p' "$tmp/program.err")
  # Presents and the pixels each covered; older builds wrote the presents
  # offered, sent and found unchanged, and the pixels compared and sent.
  local total
  read -r presents px total < <(sed -n -e \
    's/^pf-stats: presents \([0-9]*\); .* \([0-9]*\) pixels each/\1 \2/p' \
    -e 's/^pf-stats: presents .*, \([0-9]*\) sent, .* \([0-9]*\) sent$/\1 \2 t/p' \
    "$tmp/program.err")
  [ -n "$total" ] && [ "${presents:-0}" -gt 0 ] && px=$((px / presents))
  awk -v name="$name" -v t0="$t0" -v first="$first" -v dc=$((c1 - c0)) \
    -v hz="$hz" -v dn=$((n1 - n0)) -v secs="$secs" -v hwm="$hwm" \
    -v dw=$((w1 - w0)) -v dx=$((x1 - x0)) -v ticks="$ticks" -v pace="$pace" \
    -v presents="$presents" -v px="$px" 'BEGIN {
      printf "%-22s CPU %5.2f%% (stat) %6.3f%% (ns)  peak RSS %.1f MB", name,
        100 * dc / hz / secs, 100 * dn / 1e9 / secs, hwm / 1024
      if (first == "") { print "  (no layer statistics)"; exit }
      printf "  start %.1f ms  pace %.2f ticks/s (%d)  wake-ups %.1f/s\n",
        (first - t0 / 1000) / 1000, pace, ticks, dw / secs
      printf "%-22s presents %d, %d pixels each; X server CPU %.3f%%\n", "",
        presents, px, 100 * dx / 1e9 / secs
    }'
}

start_xvfb 1024x768x24
echo "machine: $(nproc) x $(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1); $secs s each"
for b in "${builds[@]}"; do echo "build $((i = ${i:-0} + 1)): $b"; done
# label N NAME: the scene's name, with the build's number when there are
# several.
label() { if [ ${#builds[@]} -gt 1 ]; then echo "$2 [$1]"; else echo "$2"; fi; }
scene() {
  local k=1 b
  for b in "${builds[@]}"; do
    measure "$(label $k "$1")" "$b/$2" "$3" "$4"
    k=$((k + 1))
  done
}
scene "moteur (all on)" moteur/moteur "MOTEUR SYNCHRONE" moteur
scene "generatrice (magnet)" generatrice/generatrice "GENERATRICE SYNCHRONE" \
  generatrice_aimant
scene "generatrice (field)" generatrice/generatrice "GENERATRICE SYNCHRONE" \
  generatrice_champ
