#!/usr/bin/env bash
# The 200-exam batch against the same files written by a bare C loop, run by
# hand (nothing here is timed in CI): --planillas --reemplazar and --resumen,
# one process per exam and one call with all of them, as ecizep-cli and as
# ecizep (which runs the command itself), each against escritura_durable
# (temporary, write, fdatasync, rename, folder fsync per file) and against
# that loop in a program that loads Qt Core and calls none of it
# (escritura_durable_qt). PARES pairs (10 by default) of each, in a folder of
# the build on the build's disk; the median time of each and the median,
# smallest and largest of the pairs' ratios (bench/pares.py).
#
#   bash bench/lote.sh [PARES] [EXÁMENES]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --parallel 4 --target ecizep ecizep-cli escritura_durable escritura_durable_qt >/dev/null
python3 bench/pares.py lote --pares "${1:-10}" --examenes "${2:-200}"
