#!/usr/bin/env bash
# The scenario runners: snapshots of the right size and colours, and
# malformed scenarios refused before anything is played.
#   bash runner.sh BUILD_DIR [SOURCE_DIR]   (PROGRAMS="moteur" for one only)
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"
client_area

for prog in ${PROGRAMS:-moteur generatrice}; do
  runner=$build/runner/$prog-runner
  [ -x "$runner" ] || fail "no runner at $runner"

  # A snapshot after some ticks and clicks, another after a resize.
  "$runner" -e "tick 10; left 20 20; tick 5; right 20 20; snapshot $tmp/a.png
    paint
    resize 900 650 # larger
    snapshot $tmp/b.png" 2>"$tmp/err" ||
    fail "$prog: scenario failed: $(cat "$tmp/err")"
  # Ticks and clicks keep the window's size.
  [ "$(identify -format '%wx%h' "$tmp/a.png")" = "$client" ] ||
    fail "$prog: snapshot a is not $client, the size of the first picture"
  [ "$(identify -format '%wx%h' "$tmp/b.png")" = 900x650 ] ||
    fail "$prog: snapshot b is not 900x650"
  bg=$(count "$tmp/a.png" '#00C8C8' "$client+0+0")
  [ "$bg" -gt 100000 ] || fail "$prog: only $bg background pixels"
  # The exposed strip is background too.
  [ "$(count "$tmp/b.png" '#00C8C8' 80x650+820+0)" -eq 52000 ] ||
    fail "$prog: the exposed strip is not background"

  # Ticks are counted exactly: ten ticks in one command or in two give the
  # same picture, eleven another one. The clicks set the scene moving fast:
  # the motor's supply at its top step with the resultant field shown, the
  # generator's wheel at five steps.
  if [ "$prog" = moteur ]; then
    go=$(printf 'left 20 20;%.0s' 1 2 3 4 5 6 7 8 9 10)"left 260 290"
  else
    go=$(printf 'left 150 480;%.0s' 1 2 3 4)"left 150 480"
  fi
  "$runner" -e "$go; tick 10; snapshot $tmp/t10.png" &&
    "$runner" -e "$go; tick 3; tick 0; tick 7; snapshot $tmp/t37.png" &&
    "$runner" -e "$go; tick 11; snapshot $tmp/t11.png" ||
    fail "$prog: tick scenarios failed"
  cmp -s "$tmp/t10.png" "$tmp/t37.png" || fail "$prog: tick 10 != tick 3; tick 7"
  cmp -s "$tmp/t10.png" "$tmp/t11.png" && fail "$prog: tick 10 == tick 11"

  # Keys: paused, timer messages change nothing; steps are ticks; in slow
  # motion four timer messages make a tick; Space resumes where it stopped.
  "$runner" -e "$go; key space; tick 200; key right; key right; snapshot $tmp/k1.png" &&
    "$runner" -e "$go; tick 2; snapshot $tmp/k2.png" &&
    "$runner" -e "$go; key L; tick 8; snapshot $tmp/k3.png" &&
    "$runner" -e "$go; key space; tick 99; key SPACE; tick 2; snapshot $tmp/k4.png" ||
    fail "$prog: key scenarios failed"
  for k in k1 k3 k4; do
    cmp -s "$tmp/$k.png" "$tmp/k2.png" || fail "$prog: $k is not two ticks"
  done

  # The same scenario from a file and from the standard input.
  printf 'tick 3\nsnapshot %s\n' "$tmp/c.png" >"$tmp/scenario"
  "$runner" "$tmp/scenario" || fail "$prog: scenario file"
  [ -s "$tmp/c.png" ] || fail "$prog: no snapshot from the file"
  rm -f "$tmp/c.png"
  "$runner" - <"$tmp/scenario" || fail "$prog: scenario on stdin"
  [ -s "$tmp/c.png" ] || fail "$prog: no snapshot from stdin"

  # A snapshot that cannot be written fails the run.
  "$runner" -e "snapshot $tmp/no/such/dir/x.png" 2>/dev/null &&
    fail "$prog: an unwritable snapshot gave exit code 0"

  # Malformed commands: nothing is played (the snapshot before them is not
  # written), the exit code is not 0 and the message names the command and
  # its line.
  while IFS='|' read -r scenario line shown; do
    rm -f "$tmp/never.png"
    "$runner" -e "$(printf "snapshot $tmp/never.png\n$scenario")" \
      >/dev/null 2>"$tmp/err"
    code=$?
    [ "$code" -ne 0 ] || fail "$prog: '$scenario' accepted"
    [ "$code" -lt 128 ] || fail "$prog: '$scenario' crashed"
    [ ! -e "$tmp/never.png" ] || fail "$prog: '$scenario' was played"
    grep -qF "$shown" "$tmp/err" ||
      fail "$prog: message for '$scenario' does not name '$shown': $(cat "$tmp/err")"
    grep -q "line $line" "$tmp/err" ||
      fail "$prog: message for '$scenario' does not give line $line: $(cat "$tmp/err")"
  done <<'CASES'
jump 3|2|jump 3
tick|2|tick
tick 1 2|2|tick 1 2
tick ten|2|tick ten
tick -1|2|tick -1
left 20|2|left 20
left 20 20 20|2|left 20 20 20
right 70000 1|2|right 70000 1
resize 0x10 20|2|resize 0x10 20
resize 8193 100|2|resize 8193 100
snapshot|2|snapshot
paint now|2|paint now
tick 1\n# comment\n\nleft 1 y|5|left 1 y
tick 1; tock 2|2|tock 2
tick 1 # one; left 1 y|2|left 1 y
key|2|key
key space space|2|key space space
key ctrl+a|2|key ctrl+a
key shift+|2|key shift+
key f13|2|key f13
key ab|2|key ab
CASES
  echo "ok: $prog"
done
echo PASS
