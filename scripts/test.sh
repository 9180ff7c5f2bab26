#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Widget tests run on
# the offscreen platform, and once more on a private Xvfb display with openbox
# that each such test starts and stops itself, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --escritorio
bash scripts/build.sh build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600
