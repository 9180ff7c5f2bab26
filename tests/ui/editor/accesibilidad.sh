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
# The editor ends by force: a window that froze would not answer a request
# to end, and the test would wait for it.
ventanas=()
trap 'kill -9 "${ventanas[@]}" 2>/dev/null; detener_escritorio; rm -rf "$casa"' EXIT

# The window empty: its tree; every text question of every field; a
# password typed. Then an exam with accents in its values: every question
# again, on values of every length.
HOME=$casa XDG_RUNTIME_DIR=$casa LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binario" &
programa=$!
ventanas+=($programa)
timeout 20 xdotool search --sync --onlyvisible --name 'Configuración del ECI' >/dev/null
timeout 60 /usr/bin/python3 "$aqui/arbol_atspi.py"
timeout 120 /usr/bin/python3 "$aqui/texto_atspi.py" --clave 'KQ#9zK'
kill -9 "$programa"
wait "$programa" 2>/dev/null || true

# A home of its own: the first window's unsaved password is not offered.
mkdir -m 700 "$casa/otra"
LC_ALL=C sed 's/Lopez/N\xfa\xf1ez/' "$aqui/../../fuzz/semillas/ejemplo.zep" >"$casa/otra/examen.zep"
HOME=$casa/otra XDG_RUNTIME_DIR=$casa/otra LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$binario" "$casa/otra/examen.zep" &
ventanas+=($!)
timeout 20 xdotool search --sync --onlyvisible --name 'Configuración del ECI' >/dev/null
timeout 120 /usr/bin/python3 "$aqui/texto_atspi.py"
