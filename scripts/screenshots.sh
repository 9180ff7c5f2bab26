#!/usr/bin/env bash
# Starts the real editor under a virtual X display with a window manager,
# goes through the four tabs with their access keys and writes a PNG of each
# (and of the focus on a tab and on a check box),
# title bar and frame included, to ./screenshots (or the folder given).
#
#   bash scripts/screenshots.sh [--oscuro] [--escala N] [--archivo F.zep] [CARPETA]
#
# --oscuro     a dark desktop palette (the GTK theme Adwaita:dark, as a GNOME
#              desktop sets it); the pictures are named oscuro-tabN.png
# --escala N   the whole window at N times its size (QT_SCALE_FACTOR)
# --archivo F  the editor opens F first, as "recupera" would
set -euo pipefail
cd "$(dirname "$0")/.."
oscuro="" escala="" archivo="" salida=screenshots
while [[ $# -gt 0 ]]; do
    case "$1" in
    --oscuro) oscuro=1 ;;
    --escala) escala=$2; shift ;;
    --archivo) archivo=$(realpath "$2"); shift ;;
    *) salida=$1 ;;
    esac
    shift
done
bash scripts/install-deps.sh --pantallas ${oscuro:+--oscuro}
bash scripts/build.sh >/dev/null

mkdir -p "$salida"
prefijo=""
if [[ -n "$oscuro" ]]; then
    export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    prefijo+="oscuro-"
fi
if [[ -n "$escala" ]]; then
    export QT_SCALE_FACTOR=$escala
    prefijo+="escala$escala-"
fi
source scripts/escritorio.sh
iniciar_escritorio
editor=""
trap 'detener_escritorio ${editor:-}' EXIT

./build/src/app/ecizep ${archivo:+"$archivo"} &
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
    import -window "${marco:-$ventana}" "$salida/${prefijo}tab$n.png"
    echo "$salida/${prefijo}tab$n.png"
    n=$((n + 1))
done

# Where the keyboard is: the tab strip right after Alt+I, then a row's check
# box one Tab later.
foto() {
    sleep 0.5
    marco=$(xwininfo -children -id "$ventana" | awk '/Parent window id/ {print $4}')
    import -window "${marco:-$ventana}" "$salida/${prefijo}$1.png"
    echo "$salida/${prefijo}$1.png"
}
xdotool key --window "$ventana" alt+s alt+i
foto foco-pestana
xdotool key --window "$ventana" Tab
foto foco-casilla
