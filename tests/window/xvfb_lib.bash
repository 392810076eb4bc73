# Helpers for the real-window scripts, sourced by them (not a test itself).
# Sets: build, src, tmp; defines fail, start_xvfb, find_window, count.

build=$(cd "$1" && pwd)
src=$(cd "${2:-$(dirname "$0")/../..}" && pwd)
tmp=$(mktemp -d)
xvfb_pid=
pids=()

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Starts Xvfb on a display number nobody holds (tests run in parallel) and
# exports DISPLAY. Another script may take the same number at the same
# moment: then this server fails to start and the next number is tried.
start_xvfb() {
  local d
  for d in $(seq 240 299); do
    [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ] && continue
    Xvfb ":$d" -screen 0 1024x768x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local i
    for i in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if DISPLAY=":$d" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$d"
        unset WAYLAND_DISPLAY
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  fail "no X display could be started"
}

# Prints the id of the window titled exactly $1, waiting for it to appear.
find_window() {
  local wid i
  for i in $(seq 100); do
    wid=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  return 1
}

# Counts the pixels of colour $2 (#RRGGBB) in the region $3 (WxH+X+Y) of the
# image $1.
count() {
  convert "$1" -crop "$3" +repage txt:- 2>/dev/null | grep -ci " $2"
}
