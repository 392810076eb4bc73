# Helpers for the Wine scripts, sourced by them (not a test itself), on top
# of the real-window helpers. Arguments of every script: BUILD_DIR SOURCE_DIR
# WINDOWS_BUILD_DIR. Sets: win; defines need_windows_programs, start_wine,
# start_exe, client_shot, close_and_wait.
. "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb_lib.bash"

win=$(cd "${3:-$src/build-win}" 2>/dev/null && pwd) || win=${3:-$src/build-win}

# Skips the test (code 77) when the Windows programs or Wine are missing,
# unless PF_WINE_REQUIRED is set, where that is a failure.
need_windows_programs() {
  local what=
  for p in moteur generatrice; do
    [ -f "$win/$p/$p.exe" ] || what="no $win/$p/$p.exe (./build.sh windows)"
  done
  for t in "$@"; do
    command -v "$t" >/dev/null || what="no $t on the PATH"
  done
  [ -z "$what" ] && return 0
  [ -n "${PF_WINE_REQUIRED:-}" ] && fail "$what"
  echo "SKIP: $what"
  exit 77
}

wine_cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  cleanup
}
trap wine_cleanup EXIT

# A private X server and a fresh Wine prefix in the temporary directory.
# Windows carry no decorations from a window manager (there is none): Wine
# draws their frame itself, inside the X window.
start_wine() {
  start_xvfb
  export WINEPREFIX=$tmp/prefix WINEDEBUG=-all WINEARCH=win64
  # No prompts to install extra runtimes that the programs do not use.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >"$tmp/wineboot.log" 2>&1 || fail "wineboot: $(tail -3 "$tmp/wineboot.log")"
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f \
    >>"$tmp/wineboot.log" 2>&1 || fail "wine reg add failed"
}

# Starts program $1 under Wine; sets pid and wid (the window titled $2).
start_exe() {
  wine "$win/$1/$1.exe" >"$tmp/$1.out" 2>"$tmp/$1.err" &
  pid=$!
  pids+=("$pid")
  wid=$(find_window "$2") || fail "no window titled $2"
}

# Captures the window, frame included, into $1.
shot() {
  import -window "$wid" "$1" 2>/dev/null
}

# Waits for the first paint: sets ox, oy to the client area's place in the
# window, found where the native capture $1 of the same scene agrees best,
# once at least 80% of the drawn pixels agree there.
wait_painted() {
  local s=$tmp/painted.png end=$((SECONDS + 30)) at
  while [ "$SECONDS" -lt "$end" ]; do
    if shot "$s" && at=$("$build/tests/wine/pixel-compare" --locate "$1" "$s"); then
      read -r ox oy <<<"$at"
      "$build/tests/wine/pixel-compare" /dev/null "$1" "$s" --at "$ox" "$oy" \
        --min 80 >/dev/null && return 0
    fi
    sleep 0.2
  done
  return 1
}

# Clicks button $1 (1 left, 3 right) at client coordinates ($2, $3).
click() {
  xdotool mousemove --window "$wid" $(($2 + ox)) $(($3 + oy)) click "$1"
}

# Waits until two captures 0.3 s apart are the same, the last one in $1.
settle() {
  local prev=$tmp/settle.png end=$((SECONDS + 30))
  sleep 0.3
  shot "$prev" || return 1
  while [ "$SECONDS" -lt "$end" ]; do
    sleep 0.3
    shot "$1" || return 1
    "$build/tests/wine/pixel-compare" /dev/null "$prev" "$1" --min 100 \
      >/dev/null && return 0
    cp "$1" "$prev"
  done
  return 1
}

# Asks the window to close as a window manager would, and checks that the
# process ends with exit code 0.
close_and_wait() {
  "$build/tests/x11-close" "$wid" || fail "could not send the close request"
  local code= end=$((SECONDS + 15))
  while [ "$SECONDS" -lt "$end" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      break
    fi
    sleep 0.1
  done
  [ -n "$code" ] || fail "$1 still running after the close request"
  [ "$code" -eq 0 ] || fail "$1: exit code $code after closing"
}
