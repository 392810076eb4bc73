#!/usr/bin/env bash
# Headless tick throughput of each program with every display on (the scenes
# of bench/scenes/), timed over whole runner processes.
#   bench/ticks.sh [BUILD_DIR] [TICKS]
set -euo pipefail
build=${1:-build}
ticks=${2:-1000000}
scenes=$(cd "$(dirname "$0")" && pwd)/scenes

run() {
  local name=$1 runner=$2 scene=$3
  local t0 t1
  t0=$(date +%s%N)
  "$runner" "$scenes/$scene.scenario" -e "tick $ticks"
  t1=$(date +%s%N)
  awk -v n="$ticks" -v ns=$((t1 - t0)) -v name="$name" \
    'BEGIN { printf "%-22s %10d ticks  %8.3f s  %10.0f ticks/s\n", name, n, ns / 1e9, n / (ns / 1e9) }'
}

run "moteur (all on)" "$build/runner/moteur-runner" moteur
run "generatrice (magnet)" "$build/runner/generatrice-runner" generatrice_aimant
run "generatrice (field)" "$build/runner/generatrice-runner" generatrice_champ
