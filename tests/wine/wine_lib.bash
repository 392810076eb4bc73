# Helpers for the Wine scripts, sourced by them (not a test itself), on top
# of the real-window helpers. Arguments of every script: BUILD_DIR SOURCE_DIR
# WINDOWS_BUILD_DIR. Sets: win; defines need_windows_programs,
# windows_packages, start_wine, start_exe, shot, wait_painted, click, settle,
# check_background, close_and_wait.
. "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb_lib.bash"

win=$(cd "${3:-$src/build-win}" 2>/dev/null && pwd) || win=${3:-$src/build-win}

# Skips the test (code 77) because of $1, unless PF_WINE_REQUIRED is set,
# where that is a failure.
skip_or_fail() {
  [ -n "${PF_WINE_REQUIRED:-}" ] && fail "$1"
  echo "SKIP: $1"
  exit 77
}

# Skips the test when the Windows programs or the tools named are missing.
need_windows_programs() {
  local what=
  for p in moteur generatrice; do
    [ -f "$win/$p/$p.exe" ] || what="no $win/$p/$p.exe (./build.sh windows)"
  done
  for t in "$@"; do
    command -v "$t" >/dev/null || what="no $t on the PATH"
  done
  [ -z "$what" ] || skip_or_fail "$what"
}

# Sets version, publisher (the school credit), msi and zip as the Windows
# build made them, and skips the test when the packages are missing.
windows_packages() {
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt" 2>/dev/null)
  publisher=$(sed -n 's/^school_credit:STRING=//p' "$win/CMakeCache.txt" 2>/dev/null)
  msi=$win/machines-synchrones-$version.msi
  zip=$win/machines-synchrones-$version-portable.zip
  [ -n "$version" ] || skip_or_fail "no Windows build configured in $win"
  local f
  for f in "$msi" "$zip"; do
    [ -f "$f" ] || skip_or_fail "no $f (./build.sh windows, with wixl and msitools)"
  done
}

wine_cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  cleanup
}
trap wine_cleanup EXIT

# A private X server and a fresh Wine prefix in the temporary directory.
# Windows carry no decorations from a window manager (there is none): Wine
# draws their frame itself, inside the X window. $1, if given, is the
# screen's size, as start_xvfb takes it.
start_wine() {
  start_xvfb "$@"
  export WINEPREFIX=$tmp/prefix WINEDEBUG=-all WINEARCH=win64
  # No prompts to install extra runtimes that the programs do not use, and
  # no menu entries of the desktop made from the shortcuts that installers
  # create.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
  wineboot -i >"$tmp/wineboot.log" 2>&1 || fail "wineboot: $(tail -3 "$tmp/wineboot.log")"
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f \
    >>"$tmp/wineboot.log" 2>&1 || fail "wine reg add failed"
}

# Starts program $1 under Wine; sets pid and wid (the window titled $2). The
# program is $3 if given (a Unix or a Windows path), started in folder $4,
# else the Windows build's.
start_exe() {
  (cd "${4:-.}" && exec wine "${3:-$win/$1/$1.exe}") >"$tmp/$1.out" 2>"$tmp/$1.err" &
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

# Waits for program $1's first paint, started by start_exe, and checks the
# background colour in the client area at ($2, $3); sets ox, oy as
# wait_painted does.
check_background() {
  "$build/runner/$1-runner" -e "tick 1; snapshot $tmp/$1-native.png" ||
    fail "the runner of $1 failed"
  wait_painted "$tmp/$1-native.png" || fail "$1: the window was never painted"
  shot "$tmp/$1-shot.png" || fail "$1: no capture"
  [ "$(count "$tmp/$1-shot.png" '#00C8C8' "10x10+$(($2 + ox))+$(($3 + oy))")" -eq 100 ] ||
    fail "$1: no background colour at ($2, $3)"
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

# Closes the script's window ($wid) as a window manager would and checks that
# its process ($pid) ends with exit code 0; $1 names it in failures.
close_and_wait() {
  close_window "$pid" "$wid" "$1"
}
