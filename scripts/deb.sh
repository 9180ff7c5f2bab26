#!/usr/bin/env bash
# Installs what is missing, builds the editor and makes its Debian package
# ./ecizep_<version>_<arch>.deb, ready for `apt install ./ecizep_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cpack -G DEB --config build/CPackConfig.cmake -B build/paquete
cp build/paquete/ecizep_*.deb .
ls ecizep_*.deb
