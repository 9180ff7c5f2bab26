#!/usr/bin/env bash
# Renders the pictures in data/iconos from their SVG sources: the program's
# icon at the sizes the hicolor theme expects, and the six command pictures at
# 24 pixels and twice that for high-DPI screens, and the Windows .ico. They are kept in the
# repository, so building needs no SVG renderer; run this after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")/../data/iconos"
command -v rsvg-convert >/dev/null || apt-get install -y --no-install-recommends librsvg2-bin
for s in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$s" -h "$s" ecizep.svg -o "ecizep-$s.png"
done
for n in graba recupera reset imprime exportar finaliza; do
    rsvg-convert -w 24 -h 24 "$n.svg" -o "$n.png"
    rsvg-convert -w 48 -h 48 "$n.svg" -o "$n@2x.png"
done
# The Windows icon (program, installer, .zep files): the same sizes in one .ico.
command -v convert >/dev/null || apt-get install -y --no-install-recommends imagemagick
convert ecizep-{16,24,32,48,64,128,256}.png ecizep.ico
