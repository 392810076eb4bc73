#!/usr/bin/env bash
# The Windows programs under Wine beside the native ones, in the same private
# Xvfb and the same run, in the same scene as bench/window.sh (every display
# on, the machine at full speed): CPU over SECONDS (the program's process
# plus the Wine server, utime + stime) and peak resident memory, with the
# ratio Wine / native.
#   bench/wine.sh [BUILD_DIR] [WINDOWS_BUILD_DIR] [SECONDS]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
set -- "$(cd "${1:-build}" && pwd)" "$here/.." "${2:-build-win}" "${4:-}" "${3:-20}"
secs=$5
. "$here/../tests/wine/wine_lib.bash"
need_windows_programs wine wineboot
hz=$(getconf CLK_TCK)

scenes=$here/scenes
[ -x "$build/tests/scene-actions" ] || fail "no scene player at $build/tests/scene-actions"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The Wine server of this script's prefix.
server_pid() {
  local p
  for p in $(pgrep -x 'wineserver(64)?'); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null |
      grep -qx "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return; }
  done
}

# play SCENE: the scene of bench/scenes/, its clicks at client coordinates
# offset by (ox, oy).
play() {
  scene_pause=0.05 play_scene "$scenes/$1.scenario" || fail "$1: the scene could not be played"
}

# measure_pid PID SERVER_PID: CPU % over secs (both processes) and VmHWM kB.
measure_pid() {
  local c0 s0 c1 s1
  c0=$(cpu_ticks "$1") s0=0
  [ -n "$2" ] && s0=$(cpu_ticks "$2")
  sleep "$secs"
  c1=$(cpu_ticks "$1") s1=0
  [ -n "$2" ] && s1=$(cpu_ticks "$2")
  local hwm
  hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$1/status")
  awk -v d=$((c1 - c0)) -v s=$((s1 - s0)) -v hz="$hz" -v secs="$secs" \
    -v hwm="$hwm" 'BEGIN { printf "%.2f %.2f %d\n", 100 * d / hz / secs, 100 * s / hz / secs, hwm }'
}

# compare PROGRAM TITLE SCENE
compare() {
  local prog=$1 title=$2 scene=$3
  "$build/runner/$prog-runner" -e "snapshot $tmp/$prog.png" ||
    fail "no native picture of $prog"
  start_exe "$prog" "$title"
  wait_painted "$tmp/$prog.png" || fail "$prog.exe was not painted"
  play "$scene"
  sleep 2
  local wcpu wsrv whwm
  read -r wcpu wsrv whwm < <(measure_pid "$pid" "$(server_pid)")
  close_and_wait "$prog.exe"

  "$build/$prog/$prog" >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  wid=$(find_window "$title") || fail "no native window titled $title"
  ox=0 oy=0
  sleep 1
  play "$scene"
  sleep 2
  local ncpu nsrv nhwm
  read -r ncpu nsrv nhwm < <(measure_pid "$pid" "")
  close_and_wait "$prog"
  awk -v p="$prog" -v wc="$wcpu" -v ws="$wsrv" -v wh="$whwm" -v nc="$ncpu" \
    -v nh="$nhwm" 'BEGIN {
      printf "%-12s CPU native %5.2f%%, Wine %5.2f%% + server %5.2f%% (x%.1f)", p, nc, wc, ws, (nc > 0 ? (wc + ws) / nc : 0)
      printf "   peak RSS native %.1f MB, Wine %.1f MB (x%.1f)\n", nh / 1024, wh / 1024, (nh > 0 ? wh / nh : 0)
    }'
}

start_wine
echo "machine: $(nproc) x $(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1); $(wine --version 2>/dev/null); $secs s each"
compare moteur "MOTEUR SYNCHRONE" moteur
compare generatrice "GENERATRICE SYNCHRONE" generatrice_champ
