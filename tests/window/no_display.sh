#!/usr/bin/env bash
# Without any display the programs report the failed window creation and
# exit with a non-zero code instead of hanging or crashing.
#   bash no_display.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

for prog in moteur generatrice; do
  exe=$build/$prog/$prog
  [ -x "$exe" ] || fail "no program at $exe"
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$exe" \
    >"$tmp/out" 2>"$tmp/err"
  code=$?
  [ "$code" -ne 124 ] || fail "$prog: still running after 20 s"
  [ "$code" -ne 0 ] || fail "$prog: exit code 0 without a display"
  [ "$code" -lt 128 ] || fail "$prog: killed by signal $((code - 128))"
  grep -q "Window Creation Failed!" "$tmp/err" ||
    fail "$prog: no 'Window Creation Failed!' on stderr: $(cat "$tmp/err")"
  echo "ok: $prog (exit $code)"
done
echo PASS
