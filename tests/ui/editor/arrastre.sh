#!/usr/bin/env bash
# A real drag onto the real window, from a source that offers to copy, move
# or link and proposes to move, as a file manager does (fuente_de_arrastre):
# a configuration dropped loads and the source is told it was copied, never
# moved; a file that cannot be one changes nothing, is never reported moved,
# and the user is told why once the drop is over (the drop itself is
# refused, tst_comandos shows; a Qt source reads only the last answer
# during the drag). Then, on Estudiantes, the roster books the spreadsheet
# saved (tests/libros), an .ods and an .xlsx, fill the empty entries, as the
# copy of unsaved values then holds. On a private Xvfb display with openbox, driven with
# xdotool. Arguments: the ecizep binary and the drag source.
set -euo pipefail
binario=$(realpath "$1")
fuente=$(realpath "$2")
for programa in Xvfb openbox xdotool; do
    command -v "$programa" >/dev/null ||
        { echo "$programa no está instalado (scripts/install-deps.sh --escritorio)" >&2; exit 77; }
done
raiz=$(cd "$(dirname "$0")/../../.." && pwd)
source "$raiz/scripts/escritorio.sh"
iniciar_escritorio
casa=$(mktemp -d)
trap 'detener_escritorio "${fuentes[@]}"; rm -rf "$casa"' EXIT
export HOME=$casa LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$casa/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
falla() { echo "FALLA: $*" >&2; exit 1; }
cp "$raiz/tests/fuzz/semillas/ejemplo.zep" "$casa/examen.zep"
cp "$raiz/tests/libros/lista.ods" "$raiz/tests/libros/lista.xlsx" "$casa/"
printf 'no es una configuración\n' >"$casa/otro.dat"

"$binario" &
ventana=$(buscar_ventana 20 'Configuración del ECI')
[[ -n $ventana ]] || falla "la ventana no apareció"
eval "$(xdotool getwindowgeometry --shell "$ventana")"
destino_x=$((X + WIDTH / 2)) destino_y=$((Y + HEIGHT / 2))

# Drags the file from the source onto the window, step by step as a hand
# does; prints what the source was told.
arrastrar() {
    local salida=$casa/dicho.txt s
    "$fuente" "$1" >"$salida" &
    local pid=$!
    s=$(buscar_ventana 20 '^fuente de arrastre$')
    [[ -n $s ]] || falla "la fuente no apareció"
    eval "$(xdotool getwindowgeometry --shell "$s")"
    xdotool mousemove $((X + 30)) $((Y + 30)) sleep 0.2 mousedown 1
    local paso
    for paso in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((X + 30 + (destino_x - X - 30) * paso / 8)) \
            $((Y + 30 + (destino_y - Y - 30) * paso / 8)) sleep 0.1
    done
    xdotool sleep 0.3 mouseup 1
    esperar test -s "$salida"
    cat "$salida"
    fuentes+=("$pid")
}
fuentes=()
esperar() { for _ in $(seq 400); do "$@" && return 0; sleep 0.05; done; falla "no se cumplió: $*"; }
sin_cuadro() { ! xdotool search --onlyvisible --name '^Atención!$' >/dev/null 2>&1; }

dicho=$(arrastrar "$casa/otro.dat")
[[ $dicho != mueve ]] || falla "un archivo rechazado se dio por movido"
[[ -f $casa/otro.dat ]] || falla "el archivo rechazado desapareció"
# The refusal's message box, closed with its button.
cuadro=$(buscar_ventana 20 '^Atención!$')
[[ -n $cuadro ]] || falla "no se dijo por qué se rechazó"
xdotool windowactivate --sync "$cuadro" key --clearmodifiers Return
esperar sin_cuadro
# A folder: refused, left where it is, and the box says what it is.
mkdir "$casa/carpeta"
dicho=$(arrastrar "$casa/carpeta")
[[ $dicho != mueve ]] || falla "una carpeta soltada se dio por movida"
[[ -d $casa/carpeta ]] || falla "la carpeta soltada desapareció"
cuadro=$(buscar_ventana 20 '^Atención!$')
[[ -n $cuadro ]] || falla "no se dijo por qué se rechazó la carpeta"
xdotool windowactivate --sync "$cuadro" key --clearmodifiers Return
esperar sin_cuadro
dicho=$(arrastrar "$casa/examen.zep")
[[ $dicho == copia ]] || falla "la configuración soltada se dio por $dicho, no copiada"
[[ -f $casa/examen.zep ]] || falla "el archivo soltado desapareció"
# Loaded: the window holds the file's values (its id, "E1", in the title's
# place is not shown; the window asks nothing and a save would offer it).
sin_cuadro || falla "soltar una configuración preguntó algo sin valores sin grabar"

# The books on Estudiantes: each roster's four lines go into the empty
# entries, and the copy of unsaved values holds them; the user is told of
# the blank row skipped, as for its CSV.
datos=$casa/.local/share/ecizep
copias() { find "$datos" -maxdepth 1 -name 'recuperacion-*.json' 2>/dev/null; }
veces_en_la_copia() {
    local c
    c=$(copias)
    [[ $(wc -l <<<"$c") == 1 && -n $c ]] && [[ $(grep -o "$1" "$c" | wc -l) -ge $2 ]]
}
xdotool windowactivate --sync "$ventana" key --clearmodifiers alt+s
n=0
for libro in lista.ods lista.xlsx; do
    n=$((n + 1))
    dicho=$(arrastrar "$casa/$libro")
    [[ $dicho == copia ]] || falla "el libro $libro soltado se dio por $dicho, no copiado"
    [[ -f $casa/$libro ]] || falla "el libro $libro desapareció"
    esperar veces_en_la_copia 'Apellido y nombre Legajo Ingreso' $n
    veces_en_la_copia 'Zúñiga Güemes Ñandú 1023 2026-03-15' $n ||
        falla "el libro $libro no llenó los renglones como su CSV"
    cuadro=$(buscar_ventana 20 '^Atención!$')
    [[ -n $cuadro ]] || falla "no se dijo del renglón en blanco de $libro"
    xdotool windowactivate --sync "$cuadro" key --clearmodifiers Return
    esperar sin_cuadro
done
echo "arrastre: correcto"
