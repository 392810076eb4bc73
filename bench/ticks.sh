#!/usr/bin/env bash
# Headless tick throughput of each program with every display on, timed over
# whole runner processes.
#   bench/ticks.sh [BUILD_DIR] [TICKS]
set -euo pipefail
build=${1:-build}
ticks=${2:-1000000}

# Motor: supply at the fastest step (ten left clicks on ALIM), the three
# coils' fields, the resultant field and the Laplace forces.
moteur="left 20 20; left 20 20; left 20 20; left 20 20; left 20 20"
moteur+="; left 20 20; left 20 20; left 20 20; left 20 20; left 20 20"
moteur+="; left 100 290; left 350 130; left 350 450; left 260 290"
# Generator: the fastest speed (eleven left clicks on the wheel) and the three
# voltmeters; then the same with the rotor's field instead of the magnet.
gen=""
for i in $(seq 11); do gen+="left 150 480; "; done
gen+="left 80 376; left 275 90; left 425 402"
gen_champ="$gen; left 260 290"

run() {
  local name=$1 runner=$2 scenario=$3
  local t0 t1
  t0=$(date +%s%N)
  "$runner" -e "$scenario; tick $ticks"
  t1=$(date +%s%N)
  awk -v n="$ticks" -v ns=$((t1 - t0)) -v name="$name" \
    'BEGIN { printf "%-22s %10d ticks  %8.3f s  %10.0f ticks/s\n", name, n, ns / 1e9, n / (ns / 1e9) }'
}

run "moteur (all on)" "$build/runner/moteur-runner" "$moteur"
run "generatrice (magnet)" "$build/runner/generatrice-runner" "$gen"
run "generatrice (field)" "$build/runner/generatrice-runner" "$gen_champ"
