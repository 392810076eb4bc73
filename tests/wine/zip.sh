#!/usr/bin/env bash
# The zip for students: it holds both programs, as built, and LISEZMOI.txt
# (UTF-8 with a byte order mark, CRLF line ends, for Notepad), and nothing
# else; unpacked into a folder whose path has spaces and accents, both
# programs run from there in a fresh Wine prefix, where nothing was
# installed: their window, its background, exit code 0 on close.
#   bash zip.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"

need_windows_programs wine wineboot wineserver xdotool import unzip iconv
windows_packages
for r in moteur generatrice; do
  [ -x "$build/runner/$r-runner" ] || fail "no runner at $build/runner/$r-runner"
done

unzip -tq "$zip" >"$tmp/unzip.log" 2>&1 || fail "unzip -t: $(cat "$tmp/unzip.log")"
entries=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$entries" = "LISEZMOI.txt generatrice.exe moteur.exe " ] ||
  fail "the zip holds: $entries"
dest="$tmp/Téléchargements/machines synchrones $version"
mkdir -p "$dest" && unzip -q "$zip" -d "$dest" || fail "unzip into $dest"
for p in moteur generatrice; do
  cmp -s "$dest/$p.exe" "$win/$p/$p.exe" || fail "$p.exe in the zip is not the built one"
done

text=$dest/LISEZMOI.txt
[ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "LISEZMOI.txt does not start with a UTF-8 byte order mark"
iconv -f UTF-8 -t UTF-8 "$text" >/dev/null 2>&1 || fail "LISEZMOI.txt is not UTF-8"
lf=$(tr -cd '\n' <"$text" | wc -c)
cr=$(tr -cd '\r' <"$text" | wc -c)
crlf=$(grep -c $'\r$' "$text")
[ "$lf" -gt 10 ] && [ "$cr" -eq "$lf" ] && [ "$crlf" -eq "$lf" ] ||
  fail "LISEZMOI.txt: $lf line feeds, $cr carriage returns, $crlf CRLF line ends"
[ "$(tail -c 2 "$text" | od -An -tx1 | tr -d ' ')" = 0d0a ] ||
  fail "LISEZMOI.txt does not end with a line end"
head -1 "$text" | grep -q "Machines synchrones $version " ||
  fail "LISEZMOI.txt does not name the version $version: $(head -1 "$text")"
for p in moteur.exe generatrice.exe; do
  grep -q "^$p : " "$text" || fail "LISEZMOI.txt does not present $p"
done
echo "ok: the zip's contents"

start_wine
start_exe moteur "MOTEUR SYNCHRONE" "$dest/moteur.exe" "$dest"
check_background moteur 200 100
close_and_wait "unpacked moteur"
start_exe generatrice "GENERATRICE SYNCHRONE" "$dest/generatrice.exe" "$dest"
check_background generatrice 200 450
close_and_wait "unpacked generatrice"
echo PASS
