#!/usr/bin/env bash
# Plays every scenario of scenes.tsv with the headless runners and checks the
# SHA-256 of each final picture against sha256sums.
#   golden.sh BUILD_DIR SOURCE_DIR          check
#   golden.sh BUILD_DIR SOURCE_DIR write    record the sums of new rows only
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$2/tests/golden" && pwd)
mode=${3:-check}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

play() { # NAME PROGRAM SCENARIO
  (cd "$out" && "$build/runner/$2-runner" -e "$3; snapshot $1.png") ||
    echo "$1: the runner failed" >&2
}
export -f play
export build out

grep -v '^#' "$here/scenes.tsv" | grep -v '^$' |
  while IFS=$'\t' read -r name program scenario; do
    printf '%s\0%s\0%s\0' "$name" "$program" "$scenario"
  done | xargs -0 -n 3 -P "$(nproc)" bash -c 'play "$@"' _

cd "$out"
if [ "$mode" = write ]; then
  # Sums already recorded are never rewritten: a picture that differs is a
  # fault of the change that made it differ.
  touch "$here/sha256sums"
  for png in *.png; do
    grep -q " $png\$" "$here/sha256sums" || sha256sum "$png" >> "$here/sha256sums"
  done
  exit 0
fi
rows=$(grep -v '^#' "$here/scenes.tsv" | grep -vc '^$')
sums=$(wc -l < "$here/sha256sums")
if [ "$rows" != "$sums" ]; then
  echo "scenes.tsv has $rows rows but sha256sums $sums sums" >&2
  exit 1
fi
sha256sum --quiet -c "$here/sha256sums"
echo "golden: $rows pictures identical"
