#!/usr/bin/env bash
# The installer's properties as msiinfo reads them: product name, version,
# publisher (the school credit), French as its language and its strings'
# code page, a per-machine install without reboot, the icon of the
# installed programs' list. Read as Windows reads it: the summary's strings,
# decoded by olefile in the code page the summary declares, are the
# configured texts, accents included; every GUID of the tables is upper-case;
# each custom action's type flags make sense together; the install folder is
# remembered in the registry and searched for there; every file, folder and
# shortcut name has its 8.3 short name, and the programs their version and
# language in the File table. A publisher with XML's
# special characters comes through as it was given.
#   bash msi_info.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"

need_windows_programs msiinfo
windows_packages
python=/usr/bin/python3
"$python" -c 'import olefile' 2>/dev/null || skip_or_fail "no olefile for $python (python3-olefile)"

# Prints the summary information's code page, then its title, subject,
# author, keywords and comments decoded in that code page, one a line.
summary_strings() {
  "$python" - "$1" <<'PY'
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
p = ole.getproperties('\x05SummaryInformation', no_conversion=[2, 3, 4, 5, 6])
print(p[1])
for pid in (2, 3, 4, 5, 6):
    print(p[pid].decode('cp%d' % p[1]))
PY
}

# Checks the package $1 built with version $2 and publisher $3.
check_package() {
  local info props row name value strings want table guids types
  info=$(msiinfo suminfo "$1" 2>&1) || fail "msiinfo suminfo $1: $info"
  # Here-strings, not pipes: under pipefail, grep -q leaving at its first
  # match can make the writer of a pipe fail.
  grep -aqxF "Template: x64;1036" <<<"$info" ||
    fail "$1: summary template is not x64;1036: $(echo "$info" | grep -a "^Template:")"
  strings=$(summary_strings "$1") || fail "$1: olefile cannot read the summary: $strings"
  want=$(printf '%s\n' 1252 "Base de données d'installation" "Machines synchrones" "$3" \
    "Installation, MSI, moteur synchrone, génératrice synchrone, physique appliquée" \
    "Animations du moteur et de la génératrice synchrones triphasés")
  [ "$strings" = "$want" ] ||
    fail "$1: the summary in its code page reads: $strings"

  # Every GUID of every table upper-case (in the temporary folder: the
  # export of a table of streams writes them into the current one).
  for table in $(msiinfo tables "$1"); do
    guids=$(cd "$tmp" && msiinfo export "$1" "$table" 2>/dev/null |
      grep -aoE '\{[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}\}')
    [ -z "$(grep -a '[a-f]' <<<"$guids")" ] ||
      fail "$1: lower-case GUID in table $table: $(grep -a '[a-f]' <<<"$guids")"
  done
  # No custom action runs without impersonation (2048) unless deferred
  # (1024); those of the folder are immediate property settings (51).
  types=$(msiinfo export "$1" CustomAction | tr -d '\r' | tail -n +4)
  [ -n "$types" ] || fail "$1: no custom actions"
  while IFS=$'\t' read -r name value _; do
    (( (value & 2048) == 0 || (value & 1024) != 0 )) ||
      fail "$1: custom action $name of type $value: no impersonation, yet not deferred"
    [ "$value" = 51 ] || fail "$1: custom action $name of type $value, not 51"
  done <<<"$types"
  # The folder written to the registry and searched for there, in the
  # 64-bit view.
  grep -qP '^RememberedInstallDir\t2\tSoftware\\Machines synchrones\tInstallDir\t16$' \
    <<<"$(msiinfo export "$1" RegLocator | tr -d '\r')" ||
    fail "$1: the install folder is not searched for in the registry"
  grep -qP '^INSTALLDIR\tRememberedInstallDir$' <<<"$(msiinfo export "$1" AppSearch | tr -d '\r')" ||
    fail "$1: INSTALLDIR is not searched for"
  grep -qP '\t2\tSoftware\\Machines synchrones\tInstallDir\t\[INSTALLDIR\]\t' \
    <<<"$(msiinfo export "$1" Registry | tr -d '\r')" ||
    fail "$1: the install folder is not written to the registry"

  # Every name of a file, folder or shortcut with its 8.3 short name first
  # (Windows Installer's Filename type); the programs with the version of
  # their version resources ($4) and French as their language.
  local rows
  rows=$(msiinfo export "$1" File | tr -d '\r' | tail -n +4 | cut -f 1,3,5,6 | sort)
  want=$(printf '%s\t%s\t%s\t%s\n' \
    generatrice.exe 'GENERA~1.EXE|generatrice.exe' "$4" 1036 \
    generatrice.ico 'GENERA~1.ICO|generatrice.ico' '' '' \
    moteur.exe 'MOTEUR.EXE|moteur.exe' "$4" 1036 \
    moteur.ico 'MOTEUR.ICO|moteur.ico' '' '')
  [ "$rows" = "$want" ] || fail "$1: the File table reads: $rows"
  rows=$(msiinfo export "$1" Directory | tr -d '\r' | tail -n +4 | cut -f 1,3 | sort)
  want=$(printf '%s\t%s\n' INSTALLDIR 'MACHIN~1|Machines synchrones' \
    ProgramFiles64Folder . ProgramMenuFolder . TARGETDIR SourceDir)
  [ "$rows" = "$want" ] || fail "$1: the Directory table reads: $rows"
  rows=$(msiinfo export "$1" Shortcut | tr -d '\r' | tail -n +4 | cut -f 1,3 | sort)
  want=$(printf '%s\t%s\n' generatrice.lnk 'GENERA~1|Génératrice synchrone' \
    moteur.lnk 'MOTEUR~1|Moteur synchrone')
  [ "$rows" = "$want" ] || fail "$1: the Shortcut table reads: $rows"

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

# The programs' version, as their version resources give it.
file_version=$("$python" "$src/packaging/windows/pe_info.py" file-version "$win/moteur/moteur.exe") ||
  fail "no version resource in moteur.exe"
[ "$file_version" = "$version.0" ] || fail "moteur.exe's version is $file_version, not $version.0"
check_package "$msi" "$version" "$publisher" "$file_version"
echo "ok: $(basename "$msi")"

odd='Lycée "Les Tilleuls" & <Annexe>'
cmake -DVERSION=2.3.4 -DPUBLISHER="$odd" -DOUTPUT="$tmp/odd.msi" \
  -P "$win/packaging/make-msi.cmake" >"$tmp/make-msi.log" 2>&1 ||
  fail "make-msi with publisher $odd: $(cat "$tmp/make-msi.log")"
check_package "$tmp/odd.msi" 2.3.4 "$odd" "$file_version"
echo "ok: publisher $odd"

# A publisher that code page 1252 cannot hold stops the build.
cmake -DPUBLISHER="Lycée de Łódź" -DOUTPUT="$tmp/bad.msi" -P "$win/packaging/make-msi.cmake" \
  >"$tmp/make-msi.log" 2>&1 && fail "make-msi accepted a publisher outside code page 1252"
tr -s ' \n' ' ' <"$tmp/make-msi.log" | grep -q 'does not fit Windows code page 1252' ||
  fail "make-msi Łódź: $(cat "$tmp/make-msi.log")"
[ ! -e "$tmp/bad.msi" ] || fail "make-msi left $tmp/bad.msi"

# Versions that Windows Installer cannot hold stop the build.
for bad in 1.0 1.0.0.1 256.0.0 1.0.65536 1.0.x; do
  cmake -DVERSION="$bad" -DOUTPUT="$tmp/bad.msi" -P "$win/packaging/make-msi.cmake" \
    >"$tmp/make-msi.log" 2>&1 && fail "make-msi accepted version $bad"
  grep -q 'not a Windows Installer version' "$tmp/make-msi.log" ||
    fail "make-msi $bad: $(cat "$tmp/make-msi.log")"
done
echo PASS
