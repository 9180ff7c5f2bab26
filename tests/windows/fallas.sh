#!/usr/bin/env bash
# Every point of every write of the Windows command line, under Wine. Nothing
# outside can fail a Windows call there, so the writes' own seam does
# (src/storage/PuntoDeFalla_win.h), in the test build of the console program
# that installs it (ecizep-cli-fallas.exe, tests/windows/FallasPorEntorno.cpp;
# the released programs have none): a clean run counts the calls that change
# the disk; then, for every one of them, the run fails there as a full disk
# does, and separately ends there as a kill ends it. After each, and again
# after the next clean run into the same folder:
#  - every target holds its old bytes (or is absent, as it was) or its new ones;
#  - a pair of sheets is never one old and one new once the next run is done,
#    nor at once when the failure was an error;
#  - no temporary, second name or lock is left once the next run is done;
#  - a run that failed says so in Spanish, after "ecizep-cli: ", naming the file.
# Arguments: the test programs' folder, a copy of the deployed program
# (build-windows/pruebas), and the Linux program that gives the expected
# bytes. Run alone it makes its own Wine prefix; tests/windows/probar.sh runs
# it in its own (ECIZEP_WINE_LISTO=1).
# Ends with "N puntos, N fallas".
set -euo pipefail
despliegue=$(cd "$1" && pwd)
linux=$(realpath "$2")
raiz=$(cd "$(dirname "$0")/../.." && pwd)
cli=$despliegue/ecizep-cli-fallas.exe
semilla=$raiz/tests/fuzz/semillas/ejemplo.zep
[[ -x $cli || -f $cli ]] || { echo "FALLA: no está $cli" >&2; exit 1; }

source "$raiz/tests/windows/wine.sh"
if [[ "${ECIZEP_WINE_LISTO:-}" != 1 ]]; then
    iniciar_wine
else
    trabajo=$(mktemp -d)
    trap 'rm -rf "$trabajo"' EXIT
fi
casos=$trabajo/fallas
mkdir -p "$casos"
# One Wine server for every run here (tests/windows/wine.sh); the next
# script gets a server of the usual kind.
servidor_persistente

# The writes attacked and their folders, as the Linux test has them.
source "$raiz/tests/storage/escenarios.sh"

# A path as Windows names it: Z: and the path, the prefix's drive Z: being
# the Unix root (checked here). Not a winepath for every run: each is a Wine
# program of its own, and under load one can fail to start and print Wine's
# own error where the path goes; the run then writes somewhere else, and its
# folder keeps what the run before left there.
[[ $(readlink "${WINEPREFIX:-$HOME/.wine}/dosdevices/z:") == / ]] ||
    { echo "FALLA: la unidad Z: de Wine no es la raíz"; exit 1; }
windows() { # absolute path
    printf 'Z:%s' "${1//\//\\}"
}

ejecutar() { # carpeta opciones [VARIABLE=valor...]: leaves rc; its words in carpeta.err
    local carpeta=$1 opciones=$2
    shift 2
    # shellcheck disable=SC2086
    env "$@" wine "$cli" $opciones "$(windows "$carpeta/x.zep")" \
        --salida "$(windows "$carpeta/out")" >"$carpeta.out" 2>"$carpeta.err" && rc=0 || rc=$?
    tr -d '\r' <"$carpeta.err" >"$carpeta.err.txt"
}

# estado, mezclado and buscar_restos.
source "$raiz/tests/storage/estados.sh"

puntos=0
fallas=0
toleradas=0 # failed calls the write rightly gets past (a removal of leftovers)
for escenario in "${escenarios[@]}"; do
    IFS='|' read -r nombre opciones objetivos hay <<<"$escenario"
    # The expected bytes: the Linux program's, from the same file.
    esperado=$casos/esperado-$nombre
    mkdir -p "$esperado"
    cp "$semilla" "$casos/x.zep"
    # shellcheck disable=SC2086
    "$linux" ${opciones/--reemplazar/} "$casos/x.zep" --salida "$esperado" >/dev/null
    # A clean run counts the points.
    ref=$casos/ref-$nombre
    preparar "$ref" "$objetivos" "$hay"
    ejecutar "$ref" "$opciones" ECIZEP_FALLA_CUENTA="$(windows "$ref.cuenta")"
    [[ $rc == 0 ]] || { echo "FALLA $nombre: la corrida limpia salió con $rc: $(cat "$ref.err.txt")"; exit 1; }
    cuenta=$(tr -d '\r\n' <"$ref.cuenta")
    echo "$nombre: $cuenta puntos"
    [[ $cuenta -gt 0 ]] || { echo "FALLA $nombre: ningún punto contado"; exit 1; }
    for t in $objetivos; do
        estados=""
        estado "$ref" "$t" "$hay" "$esperado"
        [[ $estados == "nuevo " ]] || { echo "FALLA $nombre: $t no es el del programa de Linux"; exit 1; }
    done
    for ((n = 1; n <= cuenta; n++)); do
        for accion in disco muerte; do
            puntos=$((puntos + 1))
            carpeta=$casos/p-$nombre-$n-$accion
            preparar "$carpeta" "$objetivos" "$hay"
            falla=""
            if [[ $accion == muerte ]]; then
                ejecutar "$carpeta" "$opciones" ECIZEP_FALLA_EN="$n:muerte"
                # The point is reached, or the seam missed it.
                [[ $rc == 9 ]] || falla+=" no se cortó en el punto (salió con $rc);"
            else
                ejecutar "$carpeta" "$opciones" ECIZEP_FALLA_EN="$n"
                [[ $rc == 0 ]] && toleradas=$((toleradas + 1))
            fi
            # What the cut run said, kept for the report: the next run's
            # words take its file.
            dijo=$(head -c 300 "$carpeta.err.txt")
            estados=""
            for t in $objetivos; do
                estado "$carpeta" "$t" "$hay" "$esperado"
                [[ $estados == *"otro " ]] && falla+=" $t quedó con otros bytes;"
            done
            if [[ $accion == disco ]]; then
                [[ $rc == 0 || $rc == 1 ]] || falla+=" salió con $rc;"
                mezclado "$estados" && falla+=" el par quedó mezclado ($estados);"
                if [[ $rc == 1 ]]; then
                    grep -qv '^ecizep-cli: ' "$carpeta.err.txt" && falla+=" una línea sin 'ecizep-cli: ';"
                    grep -qF 'el disco está lleno' "$carpeta.err.txt" || falla+=" no dice que el disco está lleno;"
                    grep -qE 'ECI\.TXT|x-(estudiantes|correctores)\.dat' "$carpeta.err.txt" ||
                        falla+=" el mensaje no nombra el archivo;"
                elif [[ -s $carpeta.err.txt ]]; then
                    falla+=" salió bien pero dijo algo;"
                fi
            fi
            # The next run into the folder, clean: it completes or undoes what
            # was left, then writes.
            ejecutar "$carpeta" "$opciones"
            [[ $rc == 0 || $rc == 1 ]] || falla+=" la siguiente salió con $rc;"
            estados=""
            for t in $objetivos; do estado "$carpeta" "$t" "$hay" "$esperado"; done
            [[ $estados == *otro* ]] && falla+=" tras la siguiente: $estados;"
            mezclado "$estados" && falla+=" tras la siguiente el par quedó mezclado ($estados);"
            buscar_restos "$carpeta/out"
            [[ -z $restos ]] || falla+=" quedaron: $restos;"
            if [[ -n $falla ]]; then
                echo "FALLA $nombre punto $n ($accion):$falla dijo: «$dijo»; la siguiente: «$(head -c 300 "$carpeta.err.txt")»"
                fallas=$((fallas + 1))
            else
                rm -rf "$carpeta" "$carpeta".*
            fi
        done
    done
done
detener_servidor
echo "Windows bajo Wine: $puntos puntos ($toleradas errores superados sin falla), $fallas fallas"
[[ $fallas == 0 ]]
