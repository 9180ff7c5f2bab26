#!/usr/bin/env bash
# Configures and builds into ./build (the folder given as $1, if any).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$dir" --parallel "$(nproc)"
