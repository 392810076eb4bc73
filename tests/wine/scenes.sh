#!/usr/bin/env bash
# Each scene of scenes/ rendered twice: by the native build's runner on the
# project's own Win32 layer, and by the Windows build under Wine in Xvfb,
# with the scene's clicks and keys played through the X server. The two
# captures are compared over the native client area, outside the text cells
# that the scene masks; the test fails when a scene's share of identical
# drawn pixels is below PF_WINE_MIN percent (97 by default). With
# PF_WINE_OUT set, the captures and a diff image of each scene are kept in
# that directory.
#   bash scenes.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"

need_windows_programs wine wineboot wineserver xdotool import
compare=$build/tests/wine/pixel-compare
[ -x "$compare" ] || fail "no comparison tool at $compare"
[ -x "$build/tests/scene-actions" ] || fail "no scene player at $build/tests/scene-actions"
min=${PF_WINE_MIN:-97}
out=${PF_WINE_OUT:-$tmp/out}
mkdir -p "$out"
start_wine

status=0
for scene in "$src"/tests/wine/scenes/*.scene; do
  name=$(basename "$scene" .scene)
  prog=${name%%_*}
  case "$prog" in
    moteur) title="MOTEUR SYNCHRONE" ;;
    generatrice) title="GENERATRICE SYNCHRONE" ;;
    *) fail "$name: the scene's name must start with moteur_ or generatrice_" ;;
  esac
  runner=$build/runner/$prog-runner
  [ -x "$runner" ] || fail "no runner at $runner"
  native=$out/$name.native.png
  first=$out/$name.first.png
  { cat "$scene"; printf '\nsnapshot %s\n' "$native"; } | "$runner" - ||
    fail "$name: the runner failed"
  "$runner" -e "tick 1; snapshot $first" || fail "$name: the runner failed"

  start_exe "$prog" "$title"
  wait_painted "$first" || fail "$name: the window was never painted like $first"
  # The scene's clicks and keys through the X server; ticks run at Wine's
  # own pace, so the capture waits for the picture to settle instead.
  play_scene "$scene" || fail "$name: the scene could not be played"
  shot=$out/$name.wine.png
  settle "$shot" || fail "$name: the picture did not settle"
  figure=$("$compare" "$scene" "$native" "$shot" --at "$ox" "$oy" \
    --min "$min" --diff "$out/$name.diff.png")
  code=$?
  echo "$name: $figure"
  [ "$code" -eq 0 ] || { [ "$code" -eq 1 ] && status=1 || fail "$name: comparison failed"; }
  close_and_wait "$prog"
done
[ "$status" -eq 0 ] || fail "a scene is below $min%"
echo PASS
