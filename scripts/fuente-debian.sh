#!/usr/bin/env bash
# Downloads the source package NAME at VERSION into FOLDER through apt, with
# the source entries derived from the machine's own configured sources (each
# "deb" entry as "deb-src"). apt's configuration, lists and caches for this
# live in FOLDER; the system's are neither read for sources nor changed.
#
#   bash scripts/fuente-debian.sh NAME VERSION FOLDER
set -euo pipefail
nombre=$1 version=$2 carpeta=$3
apt=$carpeta/apt
rm -rf "$apt"
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
: >"$apt/sources.list"
if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
fi
for f in /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    sed 's/^Types:.*$/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
opciones=(
    -o "Dir::Etc::SourceList=$apt/sources.list"
    -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists"
    -o "Dir::Cache=$apt/cache"
    -o "APT::Sandbox::User=root"
    -o "Debug::NoLocking=1"
)
apt-get "${opciones[@]}" -qq update >"$apt/update.log" 2>&1 ||
    { cat "$apt/update.log" >&2; exit 1; }
cd "$carpeta"
apt-get "${opciones[@]}" -qq source --download-only "$nombre=$version" >"$apt/source.log" 2>&1 ||
    { cat "$apt/source.log" >&2; exit 1; }
