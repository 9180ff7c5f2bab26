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
source "$(dirname "$0")/../scripts/escritorio.sh"
iniciar_escritorio
"$@"
