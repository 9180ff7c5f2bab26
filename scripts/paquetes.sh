#!/usr/bin/env bash
# Every package of this source into ./paquetes, with SHA256SUMS listing them:
#   ecizep_<version>_<arch>.deb              Debian (scripts/deb.sh)
#   ecizep-<version>-win64-setup.exe         Windows, for one user
#   ecizep-<version>-win64.msi               Windows, for a managed machine
#   ecizep-<version>-win64-simbolos.tar.xz   the Windows symbols, for crash reports
# (scripts/windows.sh). Their dates are the source's: two builds of one
# commit, in any folder and at any time, give the same bytes
# (tests/paquetes/reproducible.sh checks it). Prints the folder.
#
#   bash scripts/paquetes.sh                build, with the tests
#   bash scripts/paquetes.sh --sin-pruebas  build without the tests
#   bash scripts/paquetes.sh --probar       build, then test the Windows
#                                           programs and installers under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE_DATE_EPOCH=$(bash scripts/fecha-de-la-fuente.sh)
export SOURCE_DATE_EPOCH
deb=$(bash scripts/deb.sh "$@" | tail -n 1)
bash scripts/windows.sh "$@"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
rm -rf paquetes
mkdir paquetes
cp "$deb" build-windows/ecizep-"$version"-win64{-setup.exe,.msi,-simbolos.tar.xz} paquetes/
(cd paquetes && sha256sum -- * >SHA256SUMS)
echo "$PWD/paquetes"
