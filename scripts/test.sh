#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (widget tests run on
# the offscreen platform, so no display is needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600
