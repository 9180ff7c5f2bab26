#!/usr/bin/env bash
# Every test of the Windows build under Wine, in turn: the programs as they
# ship and their signatures (firma.sh), the test programs, the faults and the
# installer (probar.sh), and the installers over an earlier version
# (actualizar.sh).
# Argument: the Windows build folder (scripts/windows.sh).
set -euo pipefail
construccion=$(cd "$1" && pwd)
raiz=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construccion/CMakeCache.txt")
instalador=$construccion/ecizep-$version-win64-setup.exe
bash "$raiz/tests/windows/firma.sh" "$construccion" "$instalador"
bash "$raiz/tests/windows/probar.sh" "$construccion" "$instalador"
bash "$raiz/tests/windows/actualizar.sh" "$construccion"
