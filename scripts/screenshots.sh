#!/usr/bin/env bash
# Starts the real editor under a virtual X display with a window manager,
# goes through the four tabs with their access keys and writes a PNG of each,
# title bar and frame included, to ./screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --pantallas
bash scripts/build.sh

salida=${1:-screenshots}
mkdir -p "$salida"
source scripts/escritorio.sh
iniciar_escritorio
editor=""
trap 'detener_escritorio ${editor:-}' EXIT

./build/src/app/ecizep &
editor=$!
ventana=$(xdotool search --sync --onlyvisible --name "Configuración del ECI" | head -n 1)
xdotool windowfocus --sync "$ventana" || true
sleep 1

n=1
for tecla in e o s i; do
    xdotool key --window "$ventana" "alt+$tecla"
    sleep 0.5
    # The frame the window manager drew is the window's parent.
    marco=$(xwininfo -children -id "$ventana" | awk '/Parent window id/ {print $4}')
    import -window "${marco:-$ventana}" "$salida/tab$n.png"
    echo "$salida/tab$n.png"
    n=$((n + 1))
done
