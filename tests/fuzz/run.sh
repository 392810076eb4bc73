#!/usr/bin/env bash
# Runs a fuzz target for a bounded time on a working copy of its seed
# corpus; fails on any finding (crash, leak, time-out, sanitizer report).
#   run.sh TARGET CORPUS_DIR SECONDS
set -euo pipefail
target=$1 corpus=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$corpus"/* "$work/corpus/" 2>/dev/null || true
cd "$work"
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -print_final_stats=1 "$work/corpus" 2>"$work/log" || {
  tail -60 "$work/log"
  exit 1
}
grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' "$work/log" || true
echo "PASS: $(basename "$target") ran ${seconds} s"
