#!/usr/bin/env bash
# Both Windows programs under Wine in a private X server: the window comes
# up with its title, the first paint shows the background, the coils and
# the instructions panel, clicks on the program's targets take effect (the
# motor's ALIM label turns green; the generator's magnet turns after clicks
# on the drive wheel), and closing the window ends the process with code 0.
# The title bar's icon, as X has it from Wine (_NET_WM_ICON), is the
# program's own icon resource in both sizes, 16 and 32 pixels.
#   bash window.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"

need_windows_programs wine wineboot wineserver xdotool import xprop convert
for r in moteur generatrice; do
  [ -x "$build/runner/$r-runner" ] || fail "no runner at $build/runner/$r-runner"
done
start_wine
s=$tmp/shot.png

# Counts the pixels of colour $1 in the client region $2 x $3 at ($4, $5) of
# the last capture.
client_count() {
  count "$s" "$1" "$2x$3+$(($4 + ox))+$(($5 + oy))"
}

# Takes captures until client_count "$@" is above $1, for up to $2 seconds;
# the remaining arguments are client_count's.
wait_count() {
  local above=$1 secs=$2 end
  shift 2
  end=$((SECONDS + secs))
  while [ "$SECONDS" -lt "$end" ]; do
    shot "$s" && [ "$(client_count "$@")" -gt "$above" ] && return 0
    sleep 0.2
  done
  return 1
}

# The first paint: the background, a stretch of the innermost turn of the
# left coil in copper, black text in the panel.
check_first_paint() {
  shot "$s" || fail "$1: no capture"
  [ "$(client_count '#00C8C8' 10 10 "$2" "$3")" -eq 100 ] ||
    fail "$1: no background at ($2, $3)"
  [ "$(client_count '#FF6E00' 2 60 149 260)" -eq 120 ] ||
    fail "$1: the left coil's innermost turn is missing"
  [ "$(client_count '#000000' "${@:4}")" -gt 50 ] ||
    fail "$1: no instructions text"
}

# Checks that the window's icons in X are images 0 and 2 of program $1's
# icon group (16 and 32 pixels), pixel for pixel.
check_icon() {
  local n
  for n in 0 2; do
    /usr/bin/python3 "$src/packaging/windows/pe_info.py" icon-image "$win/$1/$1.exe" "$n" \
      >"$tmp/icon-$n.png" || fail "$1: no icon image $n"
  done
  xprop -id "$wid" -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON >"$tmp/icon.txt" ||
    fail "$1: xprop"
  /usr/bin/python3 - "$tmp/icon.txt" "$tmp/icon-0.png" "$tmp/icon-2.png" <<'PY' ||
import subprocess, sys
text = open(sys.argv[1]).read()
if '=' not in text:
    sys.exit('no _NET_WM_ICON on the window')
words = [int(v) for v in text.split('=', 1)[1].replace(',', ' ').split()]
shown, i = {}, 0
while i + 2 <= len(words):
    w, h = words[i], words[i + 1]
    shown[(w, h)] = words[i + 2:i + 2 + w * h]
    i += 2 + w * h
for image in sys.argv[2:]:
    rgba = subprocess.run(['convert', image, '-depth', '8', 'rgba:-'],
                          capture_output=True, check=True).stdout
    side = int((len(rgba) // 4) ** 0.5)
    argb = [rgba[k + 3] << 24 | rgba[k] << 16 | rgba[k + 1] << 8 | rgba[k + 2]
            for k in range(0, len(rgba), 4)]
    if shown.get((side, side)) != argb:
        sys.exit('the %dx%d icon shown is not the resource\'s (shown: %s)'
                 % (side, side, sorted(shown)))
PY
    fail "$1: the window's icon is not the program's"
}

# The motor: ALIM red at first, green after a left click on the box, red
# again after a right click.
"$build/runner/moteur-runner" -e "tick 1; snapshot $tmp/moteur.png" ||
  fail "the motor's runner failed"
start_exe moteur "MOTEUR SYNCHRONE"
wait_painted "$tmp/moteur.png" || fail "moteur: the window was never painted"
check_first_paint moteur 200 100 200 16 450 370
check_icon moteur
[ "$(client_count '#FF0000' 40 20 5 12)" -gt 0 ] || fail "moteur: ALIM is not red"
[ "$(client_count '#00FF00' 40 20 5 12)" -eq 0 ] || fail "moteur: ALIM green before any click"
click 1 20 20 || fail "moteur: click"
wait_count 0 10 '#00FF00' 40 20 5 12 || fail "moteur: ALIM did not turn green"
[ "$(client_count '#FF0000' 40 20 5 12)" -eq 0 ] || fail "moteur: ALIM still partly red"
click 3 20 20 || fail "moteur: click"
wait_count 0 10 '#FF0000' 40 20 5 12 || fail "moteur: ALIM did not turn red again"
close_and_wait moteur

# The generator: at rest the magnet lies along the horizontal; after left
# clicks on the drive wheel it turns, and red leaves the band it lay in.
"$build/runner/generatrice-runner" -e "tick 1; snapshot $tmp/generatrice.png" ||
  fail "the generator's runner failed"
start_exe generatrice "GENERATRICE SYNCHRONE"
wait_painted "$tmp/generatrice.png" || fail "generatrice: the window was never painted"
check_first_paint generatrice 200 450 200 16 0 0
check_icon generatrice
band=$(client_count '#FF0000' 90 20 270 280)
[ "$band" -gt 1500 ] || fail "generatrice: the magnet is not at rest along the axis ($band red)"
for i in 1 2 3; do
  click 1 150 480 || fail "generatrice: click"
done
turned=
end=$((SECONDS + 20))
while [ "$SECONDS" -lt "$end" ]; do
  if shot "$s" && [ "$(client_count '#FF0000' 90 20 270 280)" -lt 1000 ]; then
    turned=1
    break
  fi
  sleep 0.2
done
[ -n "$turned" ] || fail "generatrice: the magnet did not turn after clicks on the wheel"
close_and_wait generatrice
echo PASS
