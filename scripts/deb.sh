#!/usr/bin/env bash
# Installs what is missing, builds the editor and makes its Debian package
# ./ecizep_<version>_<arch>.deb, ready for `apt install ./ecizep_*.deb`; it
# prints its name. Every date in it is the source's own
# (scripts/fecha-de-la-fuente.sh), so two builds of one commit give the same
# bytes. --sin-pruebas leaves the tests unbuilt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
SOURCE_DATE_EPOCH=$(bash scripts/fecha-de-la-fuente.sh)
export SOURCE_DATE_EPOCH
opciones=()
[[ " $* " == *" --sin-pruebas "* ]] && opciones=(-DECIZEP_PRUEBAS=OFF -DECIZEP_BENCH=OFF)
bash scripts/build.sh "${opciones[@]}"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
paquete=ecizep_${version}_$(dpkg --print-architecture).deb
rm -rf build/paquete
# Folders in the package as Debian wants them (0755), whatever the caller's umask.
umask 022
cpack -G DEB --config build/CPackConfig.cmake -B build/paquete >/dev/null
cp "build/paquete/$paquete" .
echo "$paquete"
