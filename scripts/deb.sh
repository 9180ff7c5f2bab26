#!/usr/bin/env bash
# Installs what is missing, builds the editor and makes its Debian package
# ./ecizep_<version>_<arch>.deb, ready for `apt install ./ecizep_*.deb`; it
# prints its name. Every date in it is the source's own
# (scripts/fecha-de-la-fuente.sh), so two builds of one commit give the same
# bytes. The package is built in a folder of its own (./build-paquete, preset
# "paquete"): the program alone, without debug information, so that nothing
# the test builds compiled, and no record of how the compiler tracked each
# variable, reaches the package (the program's build id is taken over every
# byte of it before it is stripped). --sin-pruebas is accepted and changes
# nothing: the package never needs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
SOURCE_DATE_EPOCH=$(bash scripts/fecha-de-la-fuente.sh)
export SOURCE_DATE_EPOCH
cmake --preset paquete >/dev/null
cmake --build --preset paquete --parallel "$(nproc)"
construccion=build-paquete
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construccion/CMakeCache.txt")
paquete=ecizep_${version}_$(dpkg --print-architecture).deb
rm -rf "$construccion/paquete"
# Folders in the package as Debian wants them (0755), whatever the caller's umask.
umask 022
cpack -G DEB --config "$construccion/CPackConfig.cmake" -B "$construccion/paquete" >/dev/null
cp "$construccion/paquete/$paquete" .
echo "$paquete"
