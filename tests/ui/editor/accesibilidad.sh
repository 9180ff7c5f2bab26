#!/usr/bin/env bash
# The real program's accessible tree read through AT-SPI, as a screen reader
# reads it: a private session bus with the accessibility bus, a private Xvfb
# display with openbox, and arbol_atspi.py reading the tree with pyatspi.
# Argument: the ecizep binary.
set -euo pipefail
binario=$(realpath "$1")
aqui=$(cd "$(dirname "$0")" && pwd)
lanzador=/usr/libexec/at-spi-bus-launcher
for programa in Xvfb openbox xdotool dbus-run-session "$lanzador"; do
    if ! command -v "$programa" >/dev/null; then
        echo "$programa no está instalado (scripts/install-deps.sh --escritorio)" >&2
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "python3-pyatspi no está instalado (scripts/install-deps.sh --escritorio)" >&2
    exit 77
fi
# A session bus of its own, gone with the test.
if [[ "${ECIZEP_BUS_PROPIO:-}" != 1 ]]; then
    exec env ECIZEP_BUS_PROPIO=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -av 'fd limit' >&2)
fi

source "$aqui/../../../scripts/escritorio.sh"
iniciar_escritorio
casa=$(mktemp -d)
"$lanzador" --launch-immediately >/dev/null 2>&1 &
_escritorio_pids+=($!)
trap 'detener_escritorio; rm -rf "$casa"' EXIT

HOME=$casa XDG_RUNTIME_DIR=$casa LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binario" &
_escritorio_pids+=($!)
timeout 20 xdotool search --sync --onlyvisible --name 'Configuración del ECI' >/dev/null
timeout 60 /usr/bin/python3 "$aqui/arbol_atspi.py"
