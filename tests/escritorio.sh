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

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
gestor=""
trap 'kill ${gestor:-} $xvfb 2>/dev/null || true; wait 2>/dev/null || true' EXIT
read -r -t 20 -u "$fd" numero
export DISPLAY=":$numero"
openbox --sm-disable >/dev/null 2>&1 &
gestor=$!
# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
