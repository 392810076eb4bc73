# Helpers for the real-window scripts, sourced by them (not a test itself).
# Sets: build, src, tmp; defines fail, start_xvfb, start_program, retry,
# find_window, count, client_area, ends_within, close_window, play_scene.

build=$(cd "$1" && pwd)
src=$(cd "${2:-$(dirname "$0")/../..}" && pwd)
tmp=$(mktemp -d)
xvfb_pid=
pids=()

# Says what failed, then what the programs run so far wrote on stderr (the
# scripts keep it in $tmp/*.err), so that a failure in CI explains itself.
fail() {
  echo "FAIL: $*" >&2
  local f
  for f in "$tmp"/*.err; do
    [ -s "$f" ] || continue
    echo "--- $(basename "$f"):" >&2
    tail -n 20 "$f" >&2
  done
  local p
  for p in "${pids[@]}"; do
    kill -0 "$p" 2>/dev/null &&
      echo "--- process $p still running, waiting in $(cat "/proc/$p/wchan" 2>/dev/null)" >&2
  done
  exit 1
}

cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Starts a private Xvfb and exports DISPLAY; $1, if given, is the screen
# (WxHxDEPTH, 1024x768x24 by default). The server picks a display number
# nobody holds and reports it, so that scripts running in parallel never
# share a server. It does not reset when its last client leaves, as a
# desktop's server never does with its window manager connected: a reset
# takes tens of milliseconds, and a program starting meanwhile waits for it
# or finds no display at all.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset \
    3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local i d=
  for i in $(seq 200); do
    d=$(head -1 "$tmp/display" 2>/dev/null)
    [ -n "$d" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(cat "$tmp/xvfb.log")"
    sleep 0.1
  done
  [ -n "$d" ] || fail "Xvfb reported no display"
  export DISPLAY=":$d"
  unset WAYLAND_DISPLAY
  for i in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "Xvfb on $DISPLAY does not answer"
}

# Starts the build's program $1 in the background, its output in
# $tmp/$1.out and $tmp/$1.err; sets pid.
start_program() {
  local exe=$build/$1/$1
  [ -x "$exe" ] || fail "no program at $exe"
  "$exe" >"$tmp/$1.out" 2>"$tmp/$1.err" &
  pid=$!
  pids+=("$pid")
}

# Runs "$@" until it succeeds, for up to 30 seconds.
retry() {
  local end=$((SECONDS + 30))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Prints the id of the window titled exactly $1, waiting for it to appear.
find_window() {
  local wid end=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$end" ]; do
    wid=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  return 1
}

# Sets client (WxH), client_w and client_h to the programs' client area: the
# size of the headless runner's first picture, which is its window's.
client_area() {
  "$build/runner/moteur-runner" -e "snapshot $tmp/client.png" 2>"$tmp/client.err" ||
    fail "the runner gave no first picture"
  client=$(identify -format '%wx%h' "$tmp/client.png") || fail "no size for $tmp/client.png"
  client_w=${client%x*}
  client_h=${client#*x}
}

# Counts the pixels of colour $2 (#RRGGBB) in the region $3 (WxH+X+Y) of the
# image $1, summed over the further regions given after it.
count() {
  local image=$1 colour=$2 region n=0
  shift 2
  for region in "$@"; do
    n=$((n + $(convert "$image" -crop "$region" +repage txt:- 2>/dev/null |
      grep -ci " $colour")))
  done
  echo "$n"
}

# Waits up to $2 seconds (tenths allowed) for process $1 to end; sets code
# to its exit code. Fails (returns 1) when it is still running by then.
ends_within() {
  local i
  for i in $(seq "$(awk -v s="$2" 'BEGIN { print int(s * 10) }')"); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && return 1
  wait "$1"
  code=$?
  return 0
}

# Closes window $2 as a window manager does (the x11-close helper's close
# request) and checks that the program, process $1, then ends within 30
# seconds with exit code 0; $3 names it in the failure messages.
close_window() {
  local what=${3:-the program of window $2}
  "$build/tests/x11-close" "$2" || fail "$what: could not send the close request"
  ends_within "$1" 30 || fail "$what: still running after the close request"
  [ "$code" -eq 0 ] || fail "$what: exit code $code after closing"
}

# Plays the scenario file $1 to window $wid through the X server: its clicks at client
# coordinates, offset by (ox, oy) where the client area is not at the
# window's corner, and its keys, with a pause of $scene_pause seconds (0.2
# unless set) after each. Ticks pass at the program's own pace.
play_scene() {
  local actions what a b c keys
  actions=$("$build/tests/scene-actions" <"$1") || return 1
  while read -r what a b c; do
    case $what in
      click)
        xdotool mousemove --window "$wid" $((b + ${ox:-0})) $((c + ${oy:-0})) \
          click "$a" || return 1 ;;
      key)
        # Pressed, pressed again while held for each auto-repeat, released.
        keys=(keydown "$a")
        for _ in $(seq "$b"); do keys+=(keydown "$a"); done
        xdotool windowfocus --sync "$wid" "${keys[@]}" keyup "$a" || return 1 ;;
      *) continue ;;
    esac
    sleep "${scene_pause:-0.2}"
  done <<<"$actions"
}
