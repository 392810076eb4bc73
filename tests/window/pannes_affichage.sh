#!/usr/bin/env bash
# Display failures: the X server going away under a running program, a
# display that refuses the connection, a window that cannot be created and
# a window that can never be drawn into. Each time the program writes a
# clear message and ends with a non-zero code within seconds: no hang, no
# crash.
#   bash pannes_affichage.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.bash"

panne=$build/tests/libsdl-panne.so
closer=$build/tests/x11-close
[ -f "$panne" ] || fail "no failure library at $panne"
[ -x "$closer" ] || fail "no close helper at $closer"
# The failure library comes first in the preload list, before a sanitizer's
# runtime in a sanitized build.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

# Checks the end of program $1: code non-zero and not a signal, and stderr
# ($2) matching $3.
failed_cleanly() {
  [ "$code" -ne 0 ] || fail "$1: exit code 0 after $4"
  [ "$code" -lt 128 ] || fail "$1: killed by signal $((code - 128)) after $4"
  grep -qE "$3" "$2" || fail "$1: no message '$3' after $4: $(cat "$2")"
}

for prog in moteur generatrice; do
  exe=$build/$prog/$prog
  [ -x "$exe" ] || fail "no program at $exe"
  case $prog in
  moteur) title="MOTEUR SYNCHRONE" ;;
  *) title="GENERATRICE SYNCHRONE" ;;
  esac

  # The display goes away while the program animates.
  start_xvfb
  "$exe" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  pids+=("$pid")
  find_window "$title" >/dev/null || fail "$prog: no window"
  sleep 0.5
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  ends_within "$pid" 10 || fail "$prog: still running 10 s after the display went away"
  # Xlib says so in one of two ways, by how the connection's last read
  # ended: at its end ("broken") or on an error.
  failed_cleanly "$prog" "$tmp/err" "X connection .* broken|XIO: +fatal IO error" \
    "the display went away"
  echo "ok: $prog, display gone (exit $code)"

  # Window-system calls that fail on a working display.
  start_xvfb
  PF_PANNE=window_surface LD_PRELOAD=$panne "$exe" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  pids+=("$pid")
  ends_within "$pid" 20 || fail "$prog: still running without a window surface"
  failed_cleanly "$prog" "$tmp/err" "cannot draw into the window" \
    "a window surface failure"
  echo "ok: $prog, no window surface (exit $code)"

  PF_PANNE=create_window LD_PRELOAD=$panne "$exe" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  pids+=("$pid")
  # The failure is shown in a box; closing the box ends the program.
  box=
  for i in $(seq 100); do
    box=$(xwininfo -root -children 2>/dev/null | awk '/"Error!"/ { print $1; exit }')
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$box" ] || fail "$prog: no 'Error!' box after a failed window creation"
  "$closer" "$box" || fail "$prog: could not close the box"
  ends_within "$pid" 10 || fail "$prog: still running after its error box closed"
  failed_cleanly "$prog" "$tmp/err" "Window Creation Failed!" \
    "a failed window creation"
  echo "ok: $prog, window creation failed (exit $code)"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=

  # A display that refuses the connection: the server wants a cookie that
  # the program does not have. The display number is picked among free ones.
  refused=
  for n in $(seq 170 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    xauth -f "$tmp/xauth" add ":$n" . "$(mcookie)" 2>/dev/null
    Xvfb ":$n" -auth "$tmp/xauth" -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for i in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      refused=:$n
      break
    fi
    xvfb_pid=
  done
  [ -n "$refused" ] || fail "no private display with access control"
  DISPLAY=$refused XAUTHORITY=/dev/null "$exe" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  pids+=("$pid")
  ends_within "$pid" 20 || fail "$prog: still running on a refused display"
  failed_cleanly "$prog" "$tmp/err" "Window Creation Failed!" "a refused display"
  echo "ok: $prog, display refused (exit $code)"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
done
echo PASS
