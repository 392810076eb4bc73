#!/usr/bin/env bash
# The Windows Installer package under Wine, in one fresh prefix, as a school
# deploys it: a silent install puts both programs and their icons in one
# folder under Program Files, a Start-menu shortcut for each, with its French
# name and icon, pointing at the installed program, and one entry in the
# installed programs with the version and the publisher; the motor starts
# from its shortcut's target. The same version built again, then the next
# version, replace the installed product instead of going in beside it; an
# older version is refused. A silent uninstall removes it all. Then, in the
# same prefix left empty, a folder chosen at install (INSTALLDIR) is
# remembered: the next version, given no folder, replaces the programs there
# and puts nothing in Program Files, and the uninstall removes them there,
# the remembered folder with them.
#   bash msi.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"

need_windows_programs wine wineboot wineserver xdotool import iconv
windows_packages
lnk_info=$build/tests/wine/lnk-info
[ -x "$lnk_info" ] || fail "no shortcut reader at $lnk_info"
[ -x "$build/runner/moteur-runner" ] || fail "no runner at $build/runner/moteur-runner"
start_wine

c=$WINEPREFIX/drive_c
default_folder='C:\Program Files\Machines synchrones'
folder=$default_folder
remembered_key='HKLM\Software\Machines synchrones'
uninstall_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# program|Start-menu name
programs=("moteur|Moteur synchrone" "generatrice|Génératrice synchrone")

# The Unix path of Windows path $1 on drive C.
unix_path() {
  local p=${1//\\//}
  [ "${p:0:3}" = C:/ ] || fail "not a path on drive C: $1"
  echo "$c/${p:3}"
}

# Runs msiexec with arguments "$@" and a log; returns its exit code.
msiexec() {
  local log=$tmp/msiexec-$((++msiexec_runs)).log
  wine msiexec "$@" /l* "Z:${log//\//\\}" >/dev/null 2>&1
}
msiexec_runs=0

# Prints the product codes of the installed products named Machines
# synchrones, one a line.
products() {
  wine uninstaller --list 2>/dev/null | tr -d '\r' |
    sed -n 's/^\({[0-9A-F-]*}\)|||Machines synchrones$/\1/p'
}

# Prints value $2 of the installed-programs entry of product $1.
arp_value() {
  local reg=$tmp/arp.reg
  rm -f "$reg"
  wine regedit /E "Z:${reg//\//\\}" "$uninstall_key\\$1" >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$reg" | tr -d '\r' |
    sed -n "s/^\"$2\"=\"\\(.*\\)\"\$/\\1/p" | sed 's/\\\\/\\/g'
}

# Prints the Start-menu shortcuts named $1.lnk (in the menu of all users or,
# as Wine's installer puts them, of the user), one a line.
shortcuts() {
  find "$c/ProgramData" "$c/users" -path "*/Start Menu/Programs/$1.lnk" 2>/dev/null
}

# Prints the folder remembered in the registry, or nothing.
remembered() {
  wine reg query "$remembered_key" /v InstallDir 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *InstallDir *REG_SZ *//p'
}

# Checks the installed product of version $1 in full, in $folder; sets
# product to its product code.
check_installed() {
  local codes
  codes=$(products)
  [ "$(echo "$codes" | grep -c .)" -eq 1 ] ||
    fail "version $1: not one installed product but: $(echo $codes)"
  product=$codes
  [ "$(arp_value "$product" DisplayName)" = "Machines synchrones" ] ||
    fail "version $1: installed programs entry without its name"
  [ "$(arp_value "$product" DisplayVersion)" = "$1" ] ||
    fail "version $1: the installed programs show version $(arp_value "$product" DisplayVersion)"
  [ "$(arp_value "$product" Publisher)" = "$publisher" ] ||
    fail "version $1: publisher '$(arp_value "$product" Publisher)', not '$publisher'"
  [ "$(arp_value "$product" InstallLocation)" = "$folder\\" ] ||
    fail "version $1: install location '$(arp_value "$product" InstallLocation)'"

  local dir row p name lnk fields target icon
  dir=$(unix_path "$folder")
  [ "$(ls -A "$dir" 2>/dev/null | sort | tr '\n' ' ')" = \
    "generatrice.exe generatrice.ico moteur.exe moteur.ico " ] ||
    fail "version $1: the folder holds: $(ls -A "$dir" 2>&1 | tr '\n' ' ')"
  for row in "${programs[@]}"; do
    IFS='|' read -r p name <<<"$row"
    cmp -s "$dir/$p.exe" "$win/$p/$p.exe" || fail "version $1: $p.exe is not the built one"
    cmp -s "$dir/$p.ico" "$src/packaging/icons/$p.ico" || fail "version $1: $p.ico is not the project's"
    lnk=$(shortcuts "$name")
    [ "$(echo "$lnk" | grep -c .)" -eq 1 ] ||
      fail "version $1: not one Start-menu shortcut '$name' but: $lnk"
    fields=$("$lnk_info" "$lnk") || fail "version $1: '$name' is not a shortcut"
    target=$(echo "$fields" | sed -n 's/^target=//p')
    [ "$target" = "$folder\\$p.exe" ] || fail "version $1: '$name' points at '$target'"
    [ "$(echo "$fields" | sed -n 's/^workdir=//p')" = "$folder\\" ] ||
      fail "version $1: '$name' starts in '$(echo "$fields" | sed -n 's/^workdir=//p')'"
    icon=$(echo "$fields" | sed -n 's/^icon=\(.*\),0$/\1/p')
    [ -n "$icon" ] || fail "version $1: '$name' has no icon: $fields"
    cmp -s "$(unix_path "$icon")" "$src/packaging/icons/$p.ico" ||
      fail "version $1: the icon of '$name' ($icon) is not $p.ico"
  done
  [ "$(remembered)" = "$folder\\" ] ||
    fail "version $1: the registry remembers '$(remembered)', not '$folder\\'"
}

# The first install.
msiexec /i "$msi" /qn || fail "msiexec /i: exit code $?"
check_installed "$version"
first=$product
echo "ok: installed $version"

# The motor from its shortcut's target, in its working folder.
fields=$("$lnk_info" "$(shortcuts "Moteur synchrone")")
start_exe moteur "MOTEUR SYNCHRONE" "$(echo "$fields" | sed -n 's/^target=//p')" \
  "$(unix_path "$(echo "$fields" | sed -n 's/^workdir=//p')")"
check_background moteur 200 100
close_and_wait "installed moteur"
echo "ok: the motor from its shortcut"

# The same version built again (a new product code) replaces it.
cmake -DOUTPUT="$tmp/again.msi" -P "$win/packaging/make-msi.cmake" \
  >"$tmp/make-msi.log" 2>&1 || fail "make-msi: $(cat "$tmp/make-msi.log")"
msiexec /i "$tmp/again.msi" /qn || fail "msiexec /i the same version again: exit code $?"
check_installed "$version"
[ "$product" != "$first" ] || fail "the package built again has the same product code"
echo "ok: the same version again"

# The next version replaces it.
IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
cmake -DVERSION="$next" -DOUTPUT="$tmp/next.msi" -P "$win/packaging/make-msi.cmake" \
  >"$tmp/make-msi.log" 2>&1 || fail "make-msi $next: $(cat "$tmp/make-msi.log")"
msiexec /i "$tmp/next.msi" /qn || fail "msiexec /i $next: exit code $?"
check_installed "$next"
upgraded=$product
echo "ok: upgraded to $next"

# An older version is refused, and leaves the newer one as it was.
msiexec /i "$msi" /qn && fail "installing $version over $next succeeded"
check_installed "$next"
[ "$product" = "$upgraded" ] || fail "the refused install changed the product"
echo "ok: $version refused over $next"

# The silent uninstall leaves nothing behind.
msiexec /x "$tmp/next.msi" /qn || fail "msiexec /x: exit code $?"
[ -z "$(products)" ] || fail "still installed after msiexec /x: $(products)"
[ -z "$(arp_value "$upgraded" DisplayName)" ] || fail "the installed programs entry is left"
[ ! -e "$(unix_path "$folder")" ] || fail "$folder is left: $(ls -A "$(unix_path "$folder")")"
for row in "${programs[@]}"; do
  IFS='|' read -r p name <<<"$row"
  [ -z "$(shortcuts "$name")" ] || fail "the shortcut '$name' is left"
done
[ ! -e "$c/windows/Installer/$upgraded" ] || fail "the icons kept for the shortcuts are left"
[ -z "$(remembered)" ] || fail "the registry still remembers $(remembered)"
echo "ok: uninstalled"

# Into a folder of the school's choosing, in its own folder of software,
# then the next version over it given no folder: it goes where the programs
# are.
software='C:\Logiciels'
mkdir "$(unix_path "$software")"
folder="$software\\Machines synchrones"
msiexec /i "$msi" /qn INSTALLDIR="$folder\\" || fail "msiexec /i INSTALLDIR=$folder: exit code $?"
check_installed "$version"
[ ! -e "$(unix_path "$default_folder")" ] || fail "$default_folder made beside $folder"
echo "ok: installed in $folder"
msiexec /i "$tmp/next.msi" /qn || fail "msiexec /i $next over $folder: exit code $?"
check_installed "$next"
[ ! -e "$(unix_path "$default_folder")" ] || fail "the upgrade went to $default_folder"
upgraded=$product
echo "ok: upgraded to $next in $folder"

# A folder given again wins over the remembered one: the programs move.
moved="$software\\Physique"
cmake -DVERSION="$major.$minor.$((patch + 2))" -DOUTPUT="$tmp/later.msi" \
  -P "$win/packaging/make-msi.cmake" >"$tmp/make-msi.log" 2>&1 ||
  fail "make-msi: $(cat "$tmp/make-msi.log")"
msiexec /i "$tmp/later.msi" /qn INSTALLDIR="$moved\\" || fail "msiexec /i INSTALLDIR=$moved: exit code $?"
old_folder=$folder
folder=$moved
check_installed "$major.$minor.$((patch + 2))"
[ ! -e "$(unix_path "$old_folder")" ] || fail "$old_folder is left after the move: $(ls -A "$(unix_path "$old_folder")")"
echo "ok: moved to $moved"

msiexec /x "$tmp/later.msi" /qn || fail "msiexec /x from $folder: exit code $?"
[ -z "$(products)" ] || fail "still installed after msiexec /x: $(products)"
[ ! -e "$(unix_path "$folder")" ] || fail "$folder is left: $(ls -A "$(unix_path "$folder")")"
[ ! -e "$(unix_path "$default_folder")" ] || fail "$default_folder appeared"
[ -z "$(remembered)" ] || fail "the registry still remembers $(remembered)"
wine reg query "$remembered_key" >/dev/null 2>&1 && fail "the registry key $remembered_key is left"
for row in "${programs[@]}"; do
  IFS='|' read -r p name <<<"$row"
  [ -z "$(shortcuts "$name")" ] || fail "the shortcut '$name' is left"
done
[ -z "$(ls -A "$(unix_path "$software")")" ] ||
  fail "left in $software: $(ls -A "$(unix_path "$software")")"
echo PASS
