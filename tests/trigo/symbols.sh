#!/usr/bin/env bash
# No object file of the programs, of the layer, of the scenario engine or of
# the runners calls the platform's sine, cosine or tangent, or the combined
# forms a compiler may turn a sine and a cosine of one angle into; and the
# programs do call the project's (trigo.h).
#   bash symbols.sh BUILD_DIR   (read with the nm that its CMake found)
set -uo pipefail
build=$1
nm=$(sed -n 's/^CMAKE_NM:FILEPATH=//p' "$build/CMakeCache.txt" 2>/dev/null)
[ -n "$nm" ] && command -v "$nm" >/dev/null || { echo "FAIL: no nm for $build"; exit 1; }
platform='^(cos|sin|tan|sincos)[fl]?$'
objects=()
for d in common moteur generatrice platform runner scenario web; do
  [ -d "$build/$d" ] || continue
  while IFS= read -r -d '' f; do objects+=("$f"); done < <(
    find "$build/$d" -path '*/CMakeFiles/*.dir/*' \( -name '*.o' -o -name '*.obj' \) -print0)
done
[ ${#objects[@]} -gt 0 ] || { echo "FAIL: no object files in $build"; exit 1; }
status=0 project=0
for f in "${objects[@]}"; do
  undefined=$("$nm" -u "$f" | awk '{print $NF}')
  bad=$(grep -E "$platform" <<<"$undefined" | tr '\n' ' ')
  if [ -n "$bad" ]; then
    echo "FAIL: ${f#$build/} calls the platform's $bad"
    status=1
  fi
  grep -qx trigo_cos <<<"$undefined" && project=$((project + 1))
done
echo "${#objects[@]} object files; $project call the project's cosine"
[ "$project" -gt 0 ] || { echo "FAIL: none calls the project's cosine"; status=1; }
[ $status -eq 0 ] && echo PASS
exit $status
