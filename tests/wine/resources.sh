#!/usr/bin/env bash
# What Windows reads of the two executables, read back with objdump and the
# project's own resource reader: a manifest that makes the program aware of
# each monitor's DPI, selects the themed common controls and names the
# Windows versions it supports; a French version resource whose company is
# the school credit, with the build's version; the icon in the sizes the
# window and Explorer use; no debug sections in the release build.
#   bash resources.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/wine_lib.bash"

objdump=x86_64-w64-mingw32-objdump
need_windows_programs "$objdump"
python=/usr/bin/python3
reader=$src/packaging/windows/pe_info.py
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt" 2>/dev/null)
school=$(sed -n 's/^school_credit:STRING=//p' "$win/CMakeCache.txt" 2>/dev/null)
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$win/CMakeCache.txt" 2>/dev/null)
[ -n "$version" ] || skip_or_fail "no Windows build configured in $win"

for row in "moteur|Animation du moteur synchrone triphasé" \
  "generatrice|Animation de la génératrice synchrone triphasée"; do
  IFS='|' read -r p description <<<"$row"
  exe=$win/$p/$p.exe

  manifest=$("$python" "$reader" manifest "$exe") || fail "$p.exe: no manifest"
  # The settings, each as Windows looks for it (the comments taken out).
  bare=$(sed 's/<!--.*-->//' <<<"$manifest" | tr -s ' \n' ' ')
  for want in \
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>' \
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
    'publicKeyToken="6595b64144ccf1df"' \
    '<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}" />' \
    '<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}" />' \
    '<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}" />' \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" />' \
    '<requestedExecutionLevel level="asInvoker" uiAccess="false" />'; do
    grep -qF "$want" <<<"$bare" || fail "$p.exe: the manifest lacks $want"
  done
  # Well-formed XML, or Windows refuses to start the program.
  "$python" -c 'import sys, xml.dom.minidom; xml.dom.minidom.parseString(sys.stdin.buffer.read())' \
    <<<"$manifest" || fail "$p.exe: the manifest is not well-formed XML"

  strings=$("$python" "$reader" version "$exe") || fail "$p.exe: no version resource"
  want=$(printf '%s\n' "FIXED $version.0" \
    "040C04E4:CompanyName=$school" \
    "040C04E4:FileDescription=$description" \
    "040C04E4:FileVersion=$version" \
    "040C04E4:InternalName=$p" \
    "040C04E4:OriginalFilename=$p.exe" \
    "040C04E4:ProductName=Machines synchrones" \
    "040C04E4:ProductVersion=$version")
  [ "$strings" = "$want" ] || fail "$p.exe: the version resource reads: $strings"

  icons=$("$python" "$reader" icon "$exe" | tr '\n' ' ')
  for size in 16x16 32x32 48x48 256x256; do
    grep -q "$size 32" <<<"$icons" || fail "$p.exe: no $size icon among $icons"
  done

  if [ "$type" = Release ] || [ "$type" = MinSizeRel ]; then
    debug=$("$objdump" -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}')
    [ -z "$debug" ] || fail "$p.exe: debug sections in a release build: $(echo $debug)"
  fi
  echo "$p.exe: $(stat -c %s "$exe") bytes, version $version, icons $icons"
done
echo PASS
