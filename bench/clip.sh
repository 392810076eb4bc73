#!/usr/bin/env bash
# Recording GIF clips, timed over whole runner processes: each scene of
# bench/scenes/ played for TICKS ticks without a clip, then recorded at 16
# frames a second (every 4th tick) at SCALE 1 and 2. Times are CPU seconds
# (user + system), which a busy machine disturbs less than the clock; the
# encoding's share is the difference, and "x real time" how many times
# faster than the clip plays the whole recording run is. Each time is the
# median of three runs.
#   bench/clip.sh [BUILD_DIR] [TICKS]
set -euo pipefail
build=${1:-build}
ticks=${2:-640}
every=4
here=$(cd "$(dirname "$0")" && pwd)
scenes=$here/scenes
# The animations' pace, ticks a second, as the layer names it.
pace=$(sed -n 's/^constexpr int kTicksPerSecond = \([0-9]*\);$/\1/p' "$here/../platform/include/pf/pace.h")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# CPU seconds of one run of RUNNER SCENE SCENARIO: the scene of bench/scenes/,
# then the scenario; from the shell's `times`.
cpu() {
  (
    "$1" "$scenes/$2.scenario" -e "$3" >/dev/null
    times
  ) | awk 'NR == 2 {
    split($1, u, /[ms]/); split($2, s, /[ms]/)
    printf "%.3f\n", u[1] * 60 + u[2] + s[1] * 60 + s[2]
  }'
}

# The median of three.
timed() {
  for _ in 1 2 3; do cpu "$@"; done | sort -n | sed -n 2p
}

printf '%-20s %5s %6s %7s %8s %9s %10s %9s %8s\n' scene scale frames \
  "play s" "record s" "frames/s" "x real" bytes "B/s clip"
run() { # NAME RUNNER SCENE
  local play rec size
  play=$(timed "$2" "$3" "tick $ticks")
  for scale in 1 2; do
    rec=$(timed "$2" "$3" "record $out/c.gif $every $scale; tick $ticks")
    size=$(stat -c %s "$out/c.gif")
    awk -v name="$1" -v scale="$scale" -v n="$ticks" -v e="$every" \
        -v play="$play" -v rec="$rec" -v size="$size" -v pace="$pace" 'BEGIN {
      frames = int((n + e - 1) / e); enc = rec - play; clip = n / pace
      printf "%-20s %5d %6d %7.3f %8.3f %9.0f %10.1f %9d %8.0f\n", name,
        scale, frames, play, rec, (enc > 0 ? frames / enc : 0),
        (rec > 0 ? clip / rec : 0), size, size / clip
    }'
  done
}

run "moteur (all on)" "$build/runner/moteur-runner" moteur
run "generatrice (field)" "$build/runner/generatrice-runner" generatrice_champ
