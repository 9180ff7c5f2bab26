#!/usr/bin/env bash
# Every point of every write of the command line, attacked from outside with
# strace: for each write command and mode, the write phase's system calls are
# listed from a clean run; then, for every one of them, the run is killed
# there, and separately the call fails with ENOSPC, EIO, EACCES and EINTR.
# After each, and again after the next clean run into the same folder:
#  - every target holds its old bytes (or is absent, as it was) or its new ones;
#  - a pair of sheets is never one old and one new once the next run is done,
#    nor at once when the failure was an error;
#  - no temporary, second name or lock is left once the next run is done;
#  - a run killed between its renames is completed by the next run only
#    while the sheets are as it left them;
#  - the next run takes under 5 s and ends with 0 or 1;
#  - a run that failed says so in Spanish, each line after "ecizep: ", naming
#    the file; an interrupted call changes nothing in the outcome.
# Argument: the ecizep binary. Ends with "N passed, N failed".
# Other file systems (tests/storage/sistemas.sh) set:
#   FALLAS_CARPETA    where the work goes (a mounted image), instead of /tmp
#   FALLAS_ESCENARIOS the scenarios to run, a pattern of their names
#   FALLAS_ACCIONES   what is done at each point (matar ENOSPC EIO EACCES EINTR)
#   FALLAS_ROTAR      1: each point is killed (when matar is among the
#                     actions) and fails with one of the other actions, in
#                     turn from one point to the next: every call's kill and
#                     error paths once, where the program's logic at every
#                     point is walked in the process (tst_disco); or the
#                     errors taken in turn ("ENOSPC EIO EACCES"), the other
#                     actions at every point
#   FALLAS_PARALELO   how many points at once (as many as processors)
#   FALLAS_FIJO       calls that always fail, as a file system without them
#                     answers ("linkat:EPERM fchmod:EPERM"): in every run,
#                     and never attacked
set -uo pipefail
binario=$(realpath "$1")
if ! command -v strace >/dev/null; then
    echo "strace no está instalado (scripts/install-deps.sh)" >&2
    exit 77
fi
semilla=$(realpath "$(dirname "$0")/../fuzz/semillas/ejemplo.zep")
trabajo=$(mktemp -d)
# The folders written into: the work folder, or one on the file system given.
casos=$trabajo
[[ -n ${FALLAS_CARPETA:-} ]] && casos=$(mktemp -d -p "$FALLAS_CARPETA")
trap 'rm -rf "$trabajo" "$casos"' EXIT
# The records of pairs being written go to a data folder of the test's own;
# what each run prints, to the work folder, never to the file system tried.
export XDG_DATA_HOME=$trabajo/datos
mkdir "$trabajo/salidas"
export binario trabajo casos semilla LC_ALL=C.UTF-8
LLAMADAS=openat,write,pwrite64,pread64,fchmod,fdatasync,fsync,rename,renameat,renameat2,link,linkat,unlink,unlinkat,symlinkat,flock,ftruncate
# The calls that always fail, out of those attacked.
FIJO_TRAZA="" FIJO_INYECCION=""
for f in ${FALLAS_FIJO:-}; do
    FIJO_TRAZA+=",${f%%:*}"
    FIJO_INYECCION+=" -e inject=${f%%:*}:error=${f#*:}"
    LLAMADAS=$(tr ',' '\n' <<<"$LLAMADAS" | grep -vx "${f%%:*}" | paste -sd,)
done
# The command runs as one thread and starts no process; with -f strace can
# have the kernel stop it only at the traced calls (seccomp), not at each of
# the few hundred calls of its start: each attacked run takes a third less.
RAPIDO="-f --seccomp-bpf"
export LLAMADAS FIJO_TRAZA FIJO_INYECCION RAPIDO

# The writes attacked and their folders, as the Windows test has them.
source "$(dirname "$0")/escenarios.sh"
export -f preparar

ejecutar() { # carpeta opciones [strace...]: runs the command, leaves rc, out, err
    local carpeta=$1 opciones=$2 a
    shift 2
    local antes=("$@")
    # The calls that always fail, in every run: added to the one set traced.
    if [[ -n $FIJO_TRAZA ]]; then
        [[ ${#antes[@]} -eq 0 ]] && antes=(strace $RAPIDO -qq -o /dev/null -e "trace=${FIJO_TRAZA#,}")
        for a in "${!antes[@]}"; do
            [[ ${antes[a]} == trace=* && ${antes[a]} != *"$FIJO_TRAZA" ]] && antes[a]+=$FIJO_TRAZA
        done
        # shellcheck disable=SC2206
        antes+=($FIJO_INYECCION)
    fi
    # shellcheck disable=SC2086
    "${antes[@]}" "$binario" $opciones "$carpeta/x.zep" --salida "$carpeta/out" \
        >"$trabajo/salidas/${carpeta##*/}.txt" 2>"$trabajo/salidas/${carpeta##*/}.err"
}
export -f ejecutar

# estado, mezclado and buscar_restos.
source "$(dirname "$0")/estados.sh"
export -f estado mezclado buscar_restos

# One point: scenario, call, occurrence, what is done there.
probar() {
    local nombre opciones objetivos hay llamada cuando accion
    IFS='|' read -r nombre opciones objetivos hay llamada cuando accion <<<"$1"
    local ref=$casos/ref-$nombre carpeta=$casos/p-$nombre-$llamada-$cuando-$accion
    local falla="" rc estados t inyectar
    preparar "$carpeta" "$objetivos" "$hay"
    if [[ $accion == matar ]]; then
        inyectar="$llamada:signal=SIGKILL:when=$cuando"
    else
        inyectar="$llamada:error=$accion:when=$cuando"
    fi
    { ejecutar "$carpeta" "$opciones" strace $RAPIDO -qq -o /dev/null -e trace="$llamada" \
        -e inject="$inyectar"; } 2>/dev/null # the shell's word on a killed run
    rc=$?
    estados=""
    for t in $objetivos; do
        estado "$carpeta" "$t" "$hay" "$ref/out"
        [[ $estados == *"otro " ]] && falla+=" $t quedó con otros bytes;"
    done
    if [[ $accion != matar ]]; then
        [[ $rc == 0 || $rc == 1 ]] || falla+=" salió con $rc;"
        mezclado "$estados" && falla+=" el par quedó mezclado ($estados);"
        local err=$trabajo/salidas/${carpeta##*/}.err mensaje="" linea
        [[ -s $err ]] && IFS= read -r -d '' mensaje <"$err"
        if [[ $rc == 1 ]]; then
            [[ -n $mensaje ]] && while IFS= read -r linea; do
                [[ $linea == "ecizep: "* ]] || { falla+=" una línea sin 'ecizep: ';"; break; }
            done <<<"${mensaje%$'\n'}"
            [[ $mensaje == *"«$carpeta/out/"* ]] || falla+=" el mensaje no nombra el archivo;"
            [[ ${mensaje,,} =~ input/output|no\ space|permission\ denied|interrupted|qfile|qlockfile|could\ not|failed|maybe ]] &&
                falla+=" inglés en el mensaje;"
        elif [[ -n $mensaje ]]; then
            falla+=" salió bien pero dijo algo;"
        fi
        if [[ $accion == EINTR ]]; then
            local rc_ref estados_ref
            read -r rc_ref <"$ref/rc"
            IFS= read -r estados_ref <"$ref/estados"
            [[ $rc == "$rc_ref" ]] || falla+=" EINTR cambió la salida ($rc);"
            [[ $estados == "$estados_ref" ]] || falla+=" EINTR cambió el resultado ($estados);"
        fi
    fi
    # The next run into the folder, clean.
    local inicio=${EPOCHREALTIME/./} ms
    ejecutar "$carpeta" "$opciones"
    rc=$?
    ms=$(((${EPOCHREALTIME/./} - inicio) / 1000))
    ((ms < 5000)) || falla+=" la siguiente tardó $ms ms;"
    [[ $rc == 0 || $rc == 1 ]] || falla+=" la siguiente salió con $rc;"
    estados=""
    for t in $objetivos; do estado "$carpeta" "$t" "$hay" "$ref/out"; done
    [[ $estados == *otro* ]] && falla+=" tras la siguiente: $estados;"
    mezclado "$estados" && falla+=" tras la siguiente el par quedó mezclado ($estados);"
    buscar_restos "$carpeta/out"
    [[ -z $restos ]] || falla+=" quedaron: $restos;"
    if [[ -n $falla ]]; then
        echo "FALLA $nombre $llamada#$cuando $accion:$falla"
        return 1
    fi
    rm -rf "$carpeta"
}
export -f probar

puntos=$trabajo/puntos.txt
: >"$puntos"
read -r -a acciones <<<"${FALLAS_ACCIONES:-matar ENOSPC EIO EACCES EINTR}"
errores=()
for accion in "${acciones[@]}"; do [[ $accion == matar ]] || errores+=("$accion"); done
# With FALLAS_ROTAR, the actions of every point and those taken in turn.
turnan=("${errores[@]}")
[[ -n ${FALLAS_ROTAR:-} && ${FALLAS_ROTAR} != 1 ]] && read -r -a turnan <<<"$FALLAS_ROTAR"
fijas=()
for accion in "${acciones[@]}"; do [[ " ${turnan[*]} " == *" $accion "* ]] || fijas+=("$accion"); done
turno=0
for escenario in "${escenarios[@]}"; do
    IFS='|' read -r nombre opciones objetivos hay <<<"$escenario"
    [[ $nombre =~ ${FALLAS_ESCENARIOS:-.} ]] || continue
    ref=$casos/ref-$nombre
    preparar "$ref" "$objetivos" "$hay"
    ejecutar "$ref" "$opciones" strace -qq -o "$ref/traza.txt" -e trace="$LLAMADAS"
    echo $? >"$ref/rc"
    # The clean run's outcome: what an interrupted call must leave too.
    estados=""
    for t in $objetivos; do estado "$ref" "$t" "$hay" "$ref/out"; done
    echo "$estados" >"$ref/estados"
    # The write phase begins with the first call that names the folder: its
    # path, or its last name opened in the folder above it (a path is
    # opened one folder at a time).
    linea=$( (grep -n -m1 -F "$ref/out" "$ref/traza.txt"
        grep -n -m1 '^openat([0-9]*, "out",' "$ref/traza.txt") | cut -d: -f1 | sort -n | head -n 1)
    [[ -n $linea ]] || { echo "FALLA $nombre: la traza no muestra la fase de escritura"; exit 1; }
    for llamada in ${LLAMADAS//,/ }; do
        antes=$(head -n $((linea - 1)) "$ref/traza.txt" | grep -c "^$llamada(")
        durante=$(tail -n +"$linea" "$ref/traza.txt" | grep -c "^$llamada(")
        for ((k = 1; k <= durante; k++)); do
            de_este=("${acciones[@]}")
            if [[ -n ${FALLAS_ROTAR:-} ]]; then
                de_este=("${fijas[@]}")
                ((${#turnan[@]})) && de_este+=("${turnan[turno % ${#turnan[@]}]}")
                turno=$((turno + 1))
            fi
            for accion in "${de_este[@]}"; do
                echo "$escenario|$llamada|$((antes + k))|$accion" >>"$puntos"
            done
        done
    done
done

# A pair killed between its two renames, whose second sheet someone else
# then writes: the next run finds the sheets no longer as the killed run
# left them, so it renames nothing over the newcomer; it only removes what
# the killed run left.
viejo=$casos/registro-viejo
preparar "$viejo" "x-estudiantes.dat x-correctores.dat" si
{ ejecutar "$viejo" "--planillas --reemplazar" strace $RAPIDO -qq -o /dev/null -e trace=renameat \
    -e inject=renameat:signal=SIGKILL:when=2; } 2>/dev/null
rm -f "$viejo/out/x-correctores.dat" # written anew: a FUSE FAT does not truncate
printf 'otro escritor\n' >"$viejo/out/x-correctores.dat"
ejecutar "$viejo" "--planillas"
if [[ $(cat "$viejo/out/x-correctores.dat") != "otro escritor" ]] ||
    [[ -n $(find "$viejo/out" -mindepth 1 -name '.*') ]]; then
    echo "FALLA registro viejo: $(ls -A "$viejo/out" | tr '\n' ' ')"
    exit 1
fi

total=$(wc -l <"$puntos")
echo "fallas: $total puntos ($(grep -c '|matar$' "$puntos") de muerte)"
fallidos=$(xargs -a "$puntos" -d '\n' -P "${FALLAS_PARALELO:-$(nproc)}" -I{} bash -c 'probar "$1"' _ {} | tee "$trabajo/fallas.txt" | wc -l)
cat "$trabajo/fallas.txt" | head -n 40
echo "fallas: $((total - fallidos)) passed, $fallidos failed"
[[ $fallidos == 0 ]]
