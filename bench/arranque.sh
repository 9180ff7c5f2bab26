#!/usr/bin/env bash
# The editor's start-up against a window with one QLineEdit, run by hand
# (nothing here is timed in CI): PARES pairs (20 by default), editor then
# floor, first on a private Xvfb display with openbox, then on the offscreen
# platform. For each: the time from the launch to the first frame drawn, the
# peak resident memory at that frame and at the end (after the hidden pages
# are built), as medians and as the median, smallest and largest of the
# pairs' ratios (bench/pares.py).
#
#   bash bench/arranque.sh [PARES]
set -euo pipefail
cd "$(dirname "$0")/.."
pares=${1:-20}
cmake --preset default >/dev/null
cmake --build --preset default --parallel 8 --target arranque_editor arranque_linea >/dev/null
(
    source scripts/escritorio.sh
    iniciar_escritorio
    python3 bench/pares.py arranque --pares "$pares"
)
QT_QPA_PLATFORM=offscreen python3 bench/pares.py arranque --pares "$pares"
