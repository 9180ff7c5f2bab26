#!/usr/bin/env bash
# Compares the editor's start-up with two floors Qt itself sets: a bare
# QWidget program and a window with one label and one button (the floor of
# any window that draws text). Each program ends as soon as its first window
# is exposed. They run alternately on a private Xvfb display, RONDAS times
# each (15 by default); the medians of wall time, CPU time (user + system) and
# peak resident memory are printed with the editor's ratios to the text window.
set -euo pipefail
cd "$(dirname "$0")/.."
rondas=${1:-15}
bash scripts/install-deps.sh --escritorio --medir
cmake --preset default -DECIZEP_BENCH=ON >/dev/null
cmake --build --preset default --parallel "$(nproc)" >/dev/null

source scripts/escritorio.sh
iniciar_escritorio --sin-gestor

medidas=$(mktemp)
programas=(editor texto vacio)
for ((r = 0; r < rondas; r++)); do
    for p in "${programas[@]}"; do
        inicio=$(date +%s%N)
        # %U %S: CPU seconds; %M: peak resident set in KiB.
        cpu_mem=$(/usr/bin/time -f '%U %S %M' "./build/bench/arranque_$p" 2>&1 >/dev/null | tail -n 1)
        fin=$(date +%s%N)
        echo "$p $(( (fin - inicio) / 1000 )) $cpu_mem" >> "$medidas"
    done
done

mediana() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
printf '%-8s %12s %12s %14s\n' programa "pared (ms)" "CPU (ms)" "memoria (MiB)"
declare -A pared cpu mem
for p in "${programas[@]}"; do
    pared[$p]=$(awk -v p="$p" '$1 == p {print $2 / 1000}' "$medidas" | mediana)
    cpu[$p]=$(awk -v p="$p" '$1 == p {print ($3 + $4) * 1000}' "$medidas" | mediana)
    mem[$p]=$(awk -v p="$p" '$1 == p {print $5 / 1024}' "$medidas" | mediana)
    printf '%-8s %12.1f %12.1f %14.1f\n' "$p" "${pared[$p]}" "${cpu[$p]}" "${mem[$p]}"
done
awk -v a="${pared[editor]}" -v b="${pared[texto]}" -v c="${cpu[editor]}" -v d="${cpu[texto]}" \
    -v e="${mem[editor]}" -v f="${mem[texto]}" -v g="${pared[vacio]}" 'BEGIN {
    printf "editor / ventana con texto: pared %.2fx, CPU %.2fx, memoria %.2fx (editor / QWidget vacío: pared %.2fx)\n",
           a / b, c / d, e / f, a / g }'
rm -f "$medidas"
