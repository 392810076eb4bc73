#!/usr/bin/env bash
# The installer's properties as msiinfo reads them: product name, version,
# publisher (the school credit), French as its language and its strings'
# code page, a per-machine install without reboot, the icon of the
# installed programs' list. A publisher with XML's special characters comes
# through as it was given.
#   bash msi_info.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"

need_windows_programs msiinfo
windows_packages

# Checks the package $1 built with version $2 and publisher $3.
check_package() {
  local info props row name value
  info=$(msiinfo suminfo "$1" 2>&1) || fail "msiinfo suminfo $1: $info"
  for row in "Subject|Machines synchrones" "Author|$3" "Template|x64;1036"; do
    IFS='|' read -r name value <<<"$row"
    # Here-strings, not pipes: under pipefail, grep -q leaving at its first
    # match can make the writer of a pipe fail.
    grep -qxF "$name: $value" <<<"$info" ||
      fail "$1: summary $name is not '$value': $(echo "$info" | grep "^$name:")"
  done
  props=$(msiinfo export "$1" Property 2>&1 | tr -d '\r') ||
    fail "msiinfo export $1 Property: $props"
  for row in "ProductName|Machines synchrones" "ProductVersion|$2" "Manufacturer|$3" \
    "ProductLanguage|1036" "ALLUSERS|1" "ARPPRODUCTICON|moteur.ico" \
    "REBOOT|ReallySuppress"; do
    IFS='|' read -r name value <<<"$row"
    grep -qxF "$name	$value" <<<"$props" ||
      fail "$1: property $name is not '$value': $(echo "$props" | grep "^$name	")"
  done
  msiinfo extract "$1" Icon.moteur.ico | cmp -s - "$src/packaging/icons/moteur.ico" ||
    fail "$1: the list's icon is not the motor's"
  [ "$(msiinfo export "$1" _ForceCodepage | tr -d '\r\0' | grep -v '^$')" = "1252	_ForceCodepage" ] ||
    fail "$1: the strings' code page is not 1252"
}

check_package "$msi" "$version" "$publisher"
echo "ok: $(basename "$msi")"

odd='Lycée "Les Tilleuls" & <Annexe>'
cmake -DVERSION=2.3.4 -DPUBLISHER="$odd" -DOUTPUT="$tmp/odd.msi" \
  -P "$win/packaging/make-msi.cmake" >"$tmp/make-msi.log" 2>&1 ||
  fail "make-msi with publisher $odd: $(cat "$tmp/make-msi.log")"
check_package "$tmp/odd.msi" 2.3.4 "$odd"
echo "ok: publisher $odd"

# Versions that Windows Installer cannot hold stop the build.
for bad in 1.0 1.0.0.1 256.0.0 1.0.65536 1.0.x; do
  cmake -DVERSION="$bad" -DOUTPUT="$tmp/bad.msi" -P "$win/packaging/make-msi.cmake" \
    >"$tmp/make-msi.log" 2>&1 && fail "make-msi accepted version $bad"
  grep -q 'not a Windows Installer version' "$tmp/make-msi.log" ||
    fail "make-msi $bad: $(cat "$tmp/make-msi.log")"
done
echo PASS
