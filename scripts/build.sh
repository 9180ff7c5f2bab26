#!/usr/bin/env bash
# Configures and builds the editor and its tests into ./build (CMake preset
# "default"); arguments go to the configure step (-DECIZEP_PRUEBAS=OFF builds
# the editor alone).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default "$@"
cmake --build --preset default --parallel "$(nproc)"
