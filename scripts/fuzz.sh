#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them for the given seconds in all (180
# by default), split evenly among them, each from its seeds in
# tests/fuzz/semillas: the record reader (*.zep, with the dictionary
# tests/fuzz/registro.dict) and writer (*.armar), the roster readers of a
# file and a paste (*.csv, *.txt), the copy of unsaved values' reader
# (*.json) and the book reader (the books of tests/libros). Any finding stops the run with a non-zero exit and leaves the
# input as crash-* in ./build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-180}
bash scripts/install-deps.sh --fuzz
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$(nproc)"
semillas=$PWD/tests/fuzz/semillas
objetivos=(registro armar lista copia libro)
declare -A semillasDe=([registro]="*.zep" [armar]="*.armar" [lista]="*.csv *.txt" [copia]="*.json"
                       [libro]="../../libros/lista.ods ../../libros/lista.xlsx")
cada=$((segundos / ${#objetivos[@]}))
resto=$((segundos - cada * ${#objetivos[@]}))
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cd build-fuzz
for objetivo in "${objetivos[@]}"; do
    tiempo=$cada
    if [[ "$objetivo" == registro ]]; then
        tiempo=$((cada + resto))
    fi
    [[ "$tiempo" -gt 0 ]] || continue
    mkdir "$corpus/$objetivo"
    (cd "$semillas" && cp ${semillasDe[$objetivo]} "$corpus/$objetivo"/)
    opciones=()
    if [[ "$objetivo" == registro ]]; then
        opciones=(-dict=../tests/fuzz/registro.dict)
    fi
    echo "fuzz_$objetivo: $tiempo s"
    ./tests/fuzz/fuzz_"$objetivo" -max_total_time="$tiempo" "${opciones[@]}" \
        -print_final_stats=1 "$corpus/$objetivo" 2>&1 | grep -vE '^#[0-9]+'
done
