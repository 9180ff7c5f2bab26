#!/usr/bin/env bash
# Runs one test program on a real X server with a window manager, as users
# have it: a private Xvfb display with openbox, both started here and stopped
# when the program ends. Focus after a message box, the first window size and
# the file chooser behave there as on a desktop, unlike the offscreen platform.
set -euo pipefail
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
    echo "Xvfb u openbox no están instalados (scripts/install-deps.sh --escritorio)" >&2
    exit 77
fi
# ECIZEP_BUS_ACCESIBLE=1: with a session bus and the accessibility bus of
# its own, so that what the program sends toward a screen reader is sent.
lanzador=/usr/libexec/at-spi-bus-launcher
if [[ "${ECIZEP_BUS_ACCESIBLE:-}" == 1 && -x "$lanzador" ]]; then
    if [[ "${ECIZEP_BUS_PROPIO:-}" != 1 ]]; then
        exec env ECIZEP_BUS_PROPIO=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -av 'fd limit' >&2)
    fi
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
source "$(dirname "$0")/../scripts/escritorio.sh"
iniciar_escritorio
if [[ -n "${QT_LINUX_ACCESSIBILITY_ALWAYS_ON:-}" ]]; then
    "$lanzador" --launch-immediately >/dev/null 2>&1 &
    _escritorio_pids+=($!)
fi
"$@"
