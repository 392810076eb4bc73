#!/usr/bin/env bash
# Plays every scenario of scenes.tsv with the headless runners and checks the
# SHA-256 of each final picture's pixels (the PPM that png-pixels makes of
# it, so that another PNG encoding of the same pixels passes) against
# pixels.sha256.
#   golden.sh BUILD_DIR SOURCE_DIR          check
#   golden.sh BUILD_DIR SOURCE_DIR write    record the sums of new rows only
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$2/tests/golden" && pwd)
mode=${3:-check}
sums=$here/pixels.sha256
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

# One line a picture, as sha256sum writes them: the sum of its pixels, its name.
cd "$out"
for png in *.png; do
  sum=$("$build/tests/png-pixels" "$png" | sha256sum) || {
    echo "$png: cannot be decoded" >&2
    exit 1
  }
  echo "${sum%% *}  $png"
done >pixels

if [ "$mode" = write ]; then
  # Sums already recorded are never rewritten: a picture that differs is a
  # fault of the change that made it differ.
  touch "$sums"
  while read -r sum png; do
    grep -q " $png\$" "$sums" || echo "$sum  $png" >>"$sums"
  done <pixels
  exit 0
fi
rows=$(grep -v '^#' "$here/scenes.tsv" | grep -vc '^$')
recorded=$(wc -l <"$sums")
if [ "$rows" != "$recorded" ]; then
  echo "scenes.tsv has $rows rows but pixels.sha256 $recorded sums" >&2
  exit 1
fi
if ! diff <(sort -k2 "$sums") <(sort -k2 pixels) >diff; then
  echo "golden: pictures whose pixels differ from the recorded ones:" >&2
  awk '/^[<>]/ {print "  " $3}' diff | sort -u >&2
  exit 1
fi
echo "golden: $rows pictures identical"
