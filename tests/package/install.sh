#!/usr/bin/env bash
# Installing like a desktop application: `cmake --install` into a scratch
# prefix puts each program, its menu entry and its icons where a Linux
# desktop looks for them, and the installed program opens its window; the
# Debian package holds the same files under /usr, names its libraries, and
# apt accepts it (simulated, nothing is installed on this machine).
#   bash install.sh BUILD_DIR [SOURCE_DIR]
set -uo pipefail
. "$(dirname "$0")/../window/xvfb_lib.bash"

closer=$build/tests/x11-close
[ -x "$closer" ] || fail "no close helper at $closer"
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$tmp/install.log")"

# program, menu name, window title
programs=("moteur|Moteur synchrone|MOTEUR SYNCHRONE"
  "generatrice|Génératrice synchrone|GENERATRICE SYNCHRONE")

# Checks the desktop files under root $1 (a prefix holding bin/ and share/).
check_tree() {
  local root=$1 row p name title entry icon size
  for row in "${programs[@]}"; do
    IFS='|' read -r p name title <<<"$row"
    [ -x "$root/bin/$p" ] || fail "$root: no program bin/$p"
    entry=$root/share/applications/machines-synchrones-$p.desktop
    [ -f "$entry" ] || fail "$root: no desktop entry for $p"
    iconv -f UTF-8 -t UTF-8 "$entry" >/dev/null 2>&1 || fail "$entry is not UTF-8"
    if command -v desktop-file-validate >/dev/null; then
      desktop-file-validate "$entry" >"$tmp/validate" 2>&1 ||
        fail "$entry: $(cat "$tmp/validate")"
    fi
    grep -qx "Name=$name" "$entry" || fail "$entry: the name is not '$name'"
    grep -qx 'Type=Application' "$entry" || fail "$entry: not an application"
    grep -q '^Categories=\(.*;\)\?Education;' "$entry" ||
      fail "$entry: not in the Education category"
    grep -q '^Categories=\(.*;\)\?Science;' "$entry" ||
      fail "$entry: not in the Science category"
    # The command is the installed program, the icon the installed icons.
    [ "$(sed -n 's/^Exec=//p' "$entry")" = "$p" ] || fail "$entry: Exec is not $p"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -n "$icon" ] || fail "$entry: no icon"
    for size in 16 24 32 48 64 128 256; do
      local png=$root/share/icons/hicolor/${size}x$size/apps/$icon.png
      [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] ||
        fail "$root: no ${size}x$size icon $icon.png"
    done
    [ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
      fail "$root: no scalable icon $icon.svg"
  done
}

check_tree "$prefix"
echo "ok: installed tree"

# The installed programs run as they are, from their menu entry's command.
start_xvfb
for row in "${programs[@]}"; do
  IFS='|' read -r p name title <<<"$row"
  PATH=$prefix/bin:$PATH "$p" >"$tmp/$p.out" 2>"$tmp/$p.err" &
  pid=$!
  pids+=("$pid")
  wid=$(find_window "$title") || fail "installed $p: no window titled '$title'"
  cls=$(sed -n 's/^StartupWMClass=//p' \
    "$prefix/share/applications/machines-synchrones-$p.desktop")
  xdotool search --classname "^$cls\$" 2>/dev/null | grep -qx "$wid" ||
    fail "installed $p: the window's class does not match its entry's StartupWMClass"
  "$closer" "$wid" || fail "installed $p: could not send the close request"
  retry eval "! kill -0 $pid 2>/dev/null" || fail "installed $p: still running"
  wait "$pid" || fail "installed $p: exit code $? after closing"
done
echo "ok: installed programs"

# The Debian package.
(cd "$build" && cpack -G DEB -B "$tmp/deb") >"$tmp/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$tmp/cpack.log")"
deb=$(ls "$tmp"/deb/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no .deb: $(cat "$tmp/cpack.log")"
[ "$(dpkg-deb -f "$deb" Package)" = machines-synchrones ] || fail "package name"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' ||
  fail "the package does not depend on SDL2: $(dpkg-deb -f "$deb" Depends)"
mkdir -p "$tmp/root"
dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x"
check_tree "$tmp/root/usr"
for row in "${programs[@]}"; do
  IFS='|' read -r p name title <<<"$row"
  cmp -s "$tmp/root/usr/share/applications/machines-synchrones-$p.desktop" \
    "$src/packaging/desktop/machines-synchrones-$p.desktop" ||
    fail "the package's $p entry is not the committed one"
done
# Nothing outside /usr.
[ "$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -cv '^\./usr/\|^\./$')" -eq 0 ] ||
  fail "the package installs outside /usr"
apt-get install -s "$deb" >"$tmp/apt.log" 2>&1 ||
  fail "apt refuses the package: $(cat "$tmp/apt.log")"
grep -q '^Inst machines-synchrones ' "$tmp/apt.log" ||
  fail "apt would not install the package: $(cat "$tmp/apt.log")"
echo PASS
