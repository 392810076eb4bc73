#!/usr/bin/env bash
# debian_source.sh DIR SOURCE [BINARY]: unpacks Debian's source package
# SOURCE into DIR, once, and prints the folder of its sources. With BINARY
# installed, the source of that package's version is taken, so that what is
# built from it matches what the system links; otherwise the archive's own.
# The source archives are those of the system's package sources, read through
# lists and caches of DIR's own: the system's apt state stays as it is.
# Builds configured at the same time share DIR through a lock.
set -euo pipefail
dir=$1 source=$2 binary=${3:-}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
exec 9>"$dir/.lock"
flock 9

# The sources' folder once unpacked: the only one beside the archives.
unpacked() {
  local d
  for d in "$dir"/"$source"-*/; do
    [ -d "$d" ] && echo "${d%/}" && return 0
  done
  return 1
}
if found=$(unpacked); then
  echo "$found"
  exit 0
fi

apt=$dir/apt
rm -rf "$apt"
mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
# The system's archives of binary packages, as archives of sources.
sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list 2>/dev/null >"$apt/sources.list" || true
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
done
opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
      -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache")
# An archive of the list that has no sources fails alone; the package's
# download below says whether one had it.
apt-get -q "${opts[@]}" update >&2 || true
version=
[ -z "$binary" ] || version=$(dpkg-query -W -f='${Version}' "$binary" 2>/dev/null || true)
(cd "$dir" && apt-get -q "${opts[@]}" source "$source${version:+=$version}" >&2)
unpacked
