#!/usr/bin/env bash
# The Windows programs need nothing beyond what Windows itself ships: the
# only DLLs they import are system ones (the C and C++ runtimes are linked
# in statically).
#   bash imports.sh BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR
set -uo pipefail
win=${3:-$2/build-win}
objdump=x86_64-w64-mingw32-objdump
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for p in moteur generatrice; do
  exe=$win/$p/$p.exe
  if [ ! -f "$exe" ] || ! command -v "$objdump" >/dev/null; then
    [ -n "${PF_WINE_REQUIRED:-}" ] && fail "no $exe or no $objdump"
    echo "SKIP: no $exe or no $objdump"
    exit 77
  fi
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
  [ -n "$dlls" ] || fail "$p.exe: no imports found"
  for d in $dlls; do
    case "$d" in
      KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL) ;;
      *) fail "$p.exe imports $d, which Windows does not ship" ;;
    esac
  done
  echo "$p.exe: $(echo $dlls)"
done
echo PASS
