#!/usr/bin/env bash
# Values typed and left unsaved survive the end of the real program: a
# `kill -9` right after the user moved on, then a start that offers them back,
# a SIGTERM and the close button that keep them again, and a "No" that lets them go. The command
# line neither reads nor writes the copy. A print made with Ctrl+P keeps its
# viewer's copy past the window's end, until the next start. Runs the binary on a private Xvfb
# display with openbox, driven with xdotool, with a HOME of its own.
# Argument: the ecizep binary.
set -euo pipefail
binario=$(realpath "$1")
for programa in Xvfb openbox xdotool; do
    if ! command -v "$programa" >/dev/null; then
        echo "$programa no está instalado (scripts/install-deps.sh --escritorio)" >&2
        exit 77
    fi
done
source "$(dirname "$0")/../../scripts/escritorio.sh"
iniciar_escritorio
casa=$(mktemp -d)
trap 'detener_escritorio; rm -rf "$casa"' EXIT
export HOME=$casa LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$casa/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
datos=$casa/.local/share/ecizep
falla() { echo "FALLA: $*" >&2; ls -la "$datos" >&2; exit 1; }

copias() { find "$datos" -maxdepth 1 -name 'recuperacion-*.json' 2>/dev/null; }
una_copia_con() { [[ $(copias | wc -l) == 1 ]] && grep -q "$1" "$(copias)"; }
sin_copias() { [[ -z $(copias) ]]; }
sin_cuadro() { ! xdotool search --onlyvisible --name '^Atención!$' >/dev/null 2>&1; }
ventana_activa() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
iniciar() {
    "$binario" "$@" &
    pid=$!
    ventana=$(buscar_ventana 20 'Configuración del ECI')
    [[ -n $ventana ]] || falla "la ventana no apareció"
}
# The centre of a window, and whether a point lies inside another window.
centro() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}
dentro() {
    local x=$1 y=$2
    eval "$(xdotool getwindowgeometry --shell "$3")"
    ((x >= X && x < X + WIDTH && y >= Y && y < Y + HEIGHT))
}
# The start's question, in its own box over the window; answered with keys.
responder() {
    local cuadro
    cuadro=$(buscar_ventana 20 '^Atención!$')
    [[ -n $cuadro ]] || falla "no se ofrecieron los valores sin grabar"
    esperar ventana_activa "$cuadro"
    # shellcheck disable=SC2046
    dentro $(centro "$cuadro") "$ventana" || falla "la pregunta no está sobre la ventana"
    xdotool key --clearmodifiers "$@"
    esperar sin_cuadro
}

# Nothing saved, nothing offered: a first start asks nothing.
iniciar
esperar ventana_activa "$ventana"
sin_cuadro || falla "un primer inicio preguntó algo"
# The focus starts on "graba"; four tabs reach the exam's id. Typing and
# moving on to the next field keeps the value; so does typing on in the
# field, the focus still there, a moment after the first key.
xdotool key --clearmodifiers Tab Tab Tab Tab
xdotool type --clearmodifiers --delay 20 'T-07'
xdotool key --clearmodifiers Tab
esperar una_copia_con '"IdECI": "T-07"'
xdotool key --clearmodifiers shift+Tab End
xdotool type --clearmodifiers --delay 20 'zz'
esperar una_copia_con '"IdECI": "T-07zz"'
[[ $(stat -c %a "$(copias)") == 600 ]] || falla "la copia puede leerla otro usuario"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
una_copia_con T-07zz || falla "la copia no sobrevivió a kill -9"
# A copy of the user's own left readable by others (an old umask) is the
# owner's alone again once it is offered.
chmod 644 "$(copias)"

# The command line leaves the copy alone, and makes none of its own.
antes=$(sha256sum "$(copias)")
"$binario" --version >/dev/null
"$binario" --help >/dev/null
printf 'no es un archivo de configuración' >"$casa/x.zep"
"$binario" --revisar "$casa/x.zep" >/dev/null 2>&1 || true
"$binario" --resumen "$casa/x.zep" >/dev/null 2>&1 || true
[[ $(sha256sum "$(copias)") == "$antes" ]] || falla "la línea de comandos tocó la copia"
[[ $(find "$datos" -type f | wc -l) == 2 ]] || falla "la línea de comandos dejó archivos"

# A SIGTERM (a logout) while the start's question is on screen decides
# nothing: the copy stays for the next start.
iniciar
[[ -n $(buscar_ventana 20 '^Atención!$') ]] ||
    falla "no se ofrecieron los valores sin grabar"
kill -TERM "$pid"
wait "$pid" || falla "SIGTERM durante la pregunta no terminó el programa en orden"
una_copia_con T-07zz || falla "SIGTERM durante la pregunta borró la copia"
[[ $(stat -c %a "$(copias)") == 600 ]] || falla "la copia ofrecida sigue legible por otros"
[[ -z $(find "$datos" -name '*.lock') ]] || falla "quedó un cerrojo tras SIGTERM durante la pregunta"

# Escape decides nothing either: the copy stays, and the next start offers
# it again.
iniciar
responder Escape
kill -TERM "$pid"
wait "$pid" || falla "SIGTERM no terminó el programa en orden"
una_copia_con T-07zz || falla "Escape en la pregunta borró la copia"

# "Sí" brings the values back; a SIGTERM (a logout) keeps them again.
vieja=$(copias)
iniciar
responder Return
esperar sh -c "[ ! -e '$vieja' ]"
esperar una_copia_con '"IdECI": "T-07zz"'
kill -TERM "$pid"
wait "$pid" || falla "SIGTERM no terminó el programa en orden"
una_copia_con '"IdECI": "T-07zz"' || falla "SIGTERM perdió los valores"
[[ -z $(find "$datos" -name '*.lock') ]] || falla "quedó un cerrojo tras SIGTERM"

# The window's close button (Alt+F4 through the window manager) keeps them too.
iniciar
responder Return
esperar una_copia_con '"IdECI": "T-07zz"'
xdotool key --clearmodifiers alt+F4
wait "$pid" || falla "cerrar la ventana no terminó el programa en orden"
una_copia_con '"IdECI": "T-07zz"' || falla "cerrar la ventana perdió los valores"

# "No" (the second button) lets them go: nothing is left to offer.
iniciar
responder Tab space
esperar sin_copias
kill -TERM "$pid"
wait "$pid" || falla "SIGTERM no terminó el programa en orden"
sin_copias || falla "quedó una copia tras «No»"
[[ -z $(find "$datos" -name '*.danada') ]] || falla "se apartó una copia sana"
# A file given at start (a double click) while a copy of another file's
# values waits: "Sí" restores the copy's values, and the save chooser offers
# the copy's own file, never the file opened at this start.
otro=$casa/otro.zep
ex21=$casa/ex21.zep
cp "$(dirname "$0")/../fuzz/semillas/ejemplo.zep" "$otro"
cp "$(dirname "$0")/../fuzz/semillas/codigos-altos.zep" "$ex21"
bytes=$(sha256sum <"$ex21")
iniciar "$otro"
esperar ventana_activa "$ventana"
xdotool key --clearmodifiers Tab Tab Tab Tab
xdotool type --clearmodifiers --delay 20 'ID-otro'
xdotool key --clearmodifiers Tab
esperar una_copia_con '"IdECI": "ID-otro"'
grep -q "\"archivo\": \"$otro\"" "$(copias)" || falla "la copia no sabe de qué archivo es"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
iniciar "$ex21"
responder Return
esperar ventana_activa "$ventana"
xdotool mousemove --window "$ventana" 388 36 click 1 # "graba"
elegir=$(buscar_ventana 20 '^Configuración del ECI$')
[[ -n $elegir ]] || falla "no apareció el diálogo de grabar"
esperar ventana_activa "$elegir"
xdotool key --clearmodifiers Return
esperar ventana_activa "$ventana"
esperar sin_copias
[[ $(sha256sum <"$ex21") == "$bytes" ]] || falla "se reemplazó el archivo abierto al inicio"
grep -q 'ID-otro' "$otro" || falla "no se grabó el archivo de los valores recuperados"
kill -TERM "$pid"
wait "$pid" || falla "SIGTERM no terminó el programa en orden"

# Ctrl+P prints from the first field; the viewer's copy of the print stays
# once the window has ended (a viewer may still show it) and goes at the
# next start. The viewer is a stand-in that only says it started.
mkdir -m 700 "$casa/bin" "$casa/trabajo"
printf '#!/bin/sh\nexit 0\n' >"$casa/bin/xdg-open"
chmod 755 "$casa/bin/xdg-open"
copia_del_visor() { [[ -n $(find "$XDG_RUNTIME_DIR/ecizep" -path '*/visor-*/impresion-1/ECI.TXT' 2>/dev/null) ]]; }
sin_copia_del_visor() { ! copia_del_visor; }
impreso() { [[ -s $casa/trabajo/ECI.TXT ]]; }
cd "$casa/trabajo"
PATH=$casa/bin:$PATH iniciar "$otro"
cd - >/dev/null
esperar ventana_activa "$ventana"
xdotool key --clearmodifiers Tab Tab Tab Tab ctrl+p
esperar impreso
esperar copia_del_visor
sin_cuadro || falla "la impresión con Ctrl+P mostró un cuadro"
xdotool key --clearmodifiers alt+F4
wait "$pid" || falla "cerrar la ventana no terminó el programa en orden"
copia_del_visor || falla "la copia del visor se borró al cerrar la ventana"
iniciar
esperar ventana_activa "$ventana"
esperar sin_copia_del_visor
kill -TERM "$pid"
wait "$pid" || falla "SIGTERM no terminó el programa en orden"
echo "recuperacion: correcto"
