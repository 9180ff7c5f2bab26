#!/usr/bin/env bash
# Each layer includes only what it stands on (README, "Map"): the core
# nothing of the window or the command line, storage, the listings and
# the book reader nothing of the operations, the window and the command line no storage or
# listing of their own (they reach the disk through the operations), the
# desktop services nothing of an exam. Names each include out of its place.
set -euo pipefail
src=$(cd "$(dirname "$0")/../src" && pwd)
fallas=0
prohibidas() { # folder, then the folders it must not include from
    local carpeta=$1 linea
    shift
    for otra in "$@"; do
        while IFS= read -r linea; do
            echo "FALLA: $linea" >&2
            fallas=$((fallas + 1))
        done < <(grep -rn "#include \"$otra/" "$src/$carpeta" | sed "s|^$src/||")
    done
}
prohibidas model storage listings libros operaciones ui app
prohibidas storage listings libros operaciones ui app
prohibidas listings storage libros operaciones ui app
prohibidas libros storage listings operaciones ui app
prohibidas operaciones ui app
prohibidas ui/desktop storage listings libros operaciones ui/editor app
prohibidas ui/editor storage listings libros app
prohibidas app storage listings libros
[[ $fallas -eq 0 ]] || exit 1
echo "capas: cada una incluye solo lo que tiene debajo"
