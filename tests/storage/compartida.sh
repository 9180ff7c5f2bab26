#!/usr/bin/env bash
# A folder shared by exam staff lets no one in. Two throwaway accounts, a
# victim and another member of the same group, and two shared folders: a
# group folder with the setgid bit (2775) and a sticky one (1777). For each
# thing the other user can plant beside the victim's sheets, under a sheet's
# or the summary's name, or in place of the exam's file, the victim's
# `--planillas` run, with and without --reemplazar, and `--resumen`; and the
# victim's window, driven on a private display, saving, exporting and
# printing there:
#  - changes nothing outside its exam's own names in that folder, nor the
#    planted file itself: every file of both homes and of the folder, by
#    hash, owner and mode, is as it was (the victim's own data folder aside),
#    and no other name in the folder or in the homes' own folders was made,
#    written or removed even for a moment (inotify, while it runs);
#  - leaves no file of the victim's with a setuid or setgid bit;
#  - never crashes, and ends within 5 s;
#  - when it refuses, says why in Spanish, naming the file and its owner.
# The kernel's link protections are left as the machine has them; a hard
# link they forbid the other user is planted by root instead, as on a
# machine without them. Needs root (useradd, runuser) and inotifywait, and
# for the window Xvfb, openbox, xdotool and xclip; the accounts go at the
# end. Arguments:
# the ecizep binary and the tests' preload library (sinsync.c), which holds
# a run between its read of the exam and its write, and the tests' leerlista,
# which reads a roster as the window's drop does. Ends with "N passed,
# N failed".
set -uo pipefail
if [[ $(id -u) != 0 ]]; then
    echo "compartida: hace falta root para crear las cuentas de prueba" >&2
    exit 77
fi
semilla=$(realpath "$(dirname "$0")/../fuzz/semillas/ejemplo.zep")
trabajo=$(mktemp -d)
chmod 755 "$trabajo"
install -m 755 "$1" "$trabajo/ecizep"
binario=$trabajo/ecizep
install -m 755 "$2" "$trabajo/sinsync.so"
install -m 755 "$3" "$trabajo/leerlista"
leerlista=$trabajo/leerlista
# The accounts' names begin with ECIZEP_CUENTAS (by default "ecizep").
prefijo=${ECIZEP_CUENTAS:-ecizep}
grupo=$prefijo-g$$ vic=$prefijo-v$$ att=$prefijo-a$$
limpiar() {
    userdel -r "$vic" >/dev/null 2>&1
    userdel -r "$att" >/dev/null 2>&1
    groupdel "$grupo" >/dev/null 2>&1
    rm -rf "$trabajo"
}
trap limpiar EXIT
groupadd "$grupo"
useradd -m -G "$grupo" -s /bin/sh "$vic"
useradd -m -G "$grupo" -s /bin/sh "$att"
casa_v=$(getent passwd "$vic" | cut -d: -f6)
casa_a=$(getent passwd "$att" | cut -d: -f6)
# As on a desktop, where the user's data folder is there from the start.
runuser -u "$vic" -- mkdir -p "$casa_v/.local/share"
como() { # user command...: runs as that user, with a clean environment
    local u=$1
    shift
    runuser -u "$u" -- env -i HOME="$(getent passwd "$u" | cut -d: -f6)" PATH=/usr/bin:/bin \
        LC_ALL=C.UTF-8 "$@"
}
# The victim's runs take this umask.
mascara=022
con_mascara() { como "$vic" sh -c 'umask "$0" && exec "$@"' "$mascara" "$@"; }

# Every file of a tree: path, owner, group, mode, type, size and, for a
# regular file under 1 MiB, its hash. The victim's own data folder (its
# records) is the program's own. The shared folder's own size is left out:
# a name of the run's own made there, among many, can take it a new block,
# and what a run names there is watched name by name instead (vigilar).
foto() {
    local raiz compartida
    for raiz in "$@"; do
        compartida=$raiz
        [[ $raiz == "$casa_v" || $raiz == "$casa_a" ]] && compartida=
        find "$raiz" -path "$casa_v/.local/share/ecizep" -prune -o \
            -path "$compartida" -type d -printf '%p %U %G %m %y - %l\n' -o \
            -printf '%p %U %G %m %y %s %l\n' 2>/dev/null | LC_ALL=C sort
        find "$raiz" -path "$casa_v/.local/share/ecizep" -prune -o -type f -size -1024k \
            ! -name "$turno" -exec sha256sum {} + 2>/dev/null | awk '{print $2, $1}' | LC_ALL=C sort
        # The lock is read without waiting: a lease on it would hold a plain
        # read (and this look) for the kernel's lease time.
        find "$raiz" -type f -size -1024k -name "$turno" -print 2>/dev/null | while read -r cerrojo; do
            echo "$cerrojo $(dd if="$cerrojo" iflag=nonblock status=none 2>/dev/null | sha256sum | cut -c1-64)"
        done
    done
}

aprobadas=0 fallidas=0
fallar() {
    echo "FALLA $*"
    fallidas=$((fallidas + 1))
}

# The commands that write and their targets, from the writes the fault tests
# attack (escenarios.sh, which tst_lineadecomandos holds to the command
# table): `ordenes` the commands, `objetivos[orden]` the files each writes
# for the exam "examen", `reemplaza[orden]` whether it takes --reemplazar.
# shellcheck source=tests/storage/escenarios.sh
source "$(dirname "$0")/escenarios.sh"
ordenes=()
declare -A objetivos reemplaza
for escenario in "${escenarios[@]}"; do
    IFS='|' read -r _ opciones_e objetivos_e _ <<<"$escenario"
    o=${opciones_e%% *}
    o=${o#--}
    [[ -n ${objetivos[$o]+x} ]] || ordenes+=("$o")
    objetivos[$o]=$(sed -E 's/(^| )x([.-])/\1examen\2/g' <<<"$objetivos_e")
    [[ $opciones_e == *--reemplazar* ]] && reemplaza[$o]=si
done
# The exam's own names in the folder, which the victim's run may change:
# each target, its temporaries, and the pair's lock.
propios='^(\.examen-planillas\.ecizep-lock'
for o in "${ordenes[@]}"; do
    for t in ${objetivos[$o]}; do
        propios+="|${t//./\\.}|\\.${t//./\\.}\\.ecizep-.*"
    done
done
propios+=')$'

# A check of a case's own, given the folder, that adds to the caller's
# `falla` (none by default).
revisar_tambien=

# What the victim runs: `--planillas` (the default) or `--resumen`, on the
# exam in the victim's home, or (`zep=carpeta`) on the exam's file in the
# shared folder itself.
orden=planillas zep=casa
# Whether the victim's own earlier sheets are there when it runs with
# --reemplazar (else the name is free for the other user to take first).
previas=si

# A shared folder of the kind: a group folder with the setgid bit (2775),
# or a sticky one (1777).
compartir() {
    mkdir "$2"
    if [[ $1 == 2775 ]]; then
        chgrp "$grupo" "$2"
        chmod 2775 "$2"
    else
        chmod 1777 "$2"
    fi
}

# What a run changed that it must not, added to the caller's `falla`:
# outside the exam's own names nothing changed, and the other user's files,
# wherever they are, are as they were; no file of the victim's has a
# setuid or setgid bit. Arguments: the folder, its pictures before and
# after, and the names in it that were not the victim's.
revisar_cambios() {
    local carpeta=$1 antes=$2 despues=$3 ajenos=$4 cambios especiales
    cambios=$(diff <(echo "$antes") <(echo "$despues") | sed -n 's/^[<>] //p' |
        awk '{print $1}' | sort -u | while read -r ruta; do
            local base=${ruta##*/}
            if [[ $ruta == "$carpeta/"* && $base =~ $propios ]] && ! grep -qxF "$base" <<<"$ajenos"; then
                continue
            fi
            echo "$ruta"
        done)
    [[ -z $cambios ]] || falla+=" cambió: $(tr '\n' ' ' <<<"$cambios");"
    especiales=$(find "$carpeta" "$casa_v" -user "$vic" -perm /6000 -printf '%p ' 2>/dev/null)
    [[ -z $especiales ]] || falla+=" archivos del usuario con setuid o setgid: $especiales;"
}

# Every name made, written, renamed, removed or given other bits in the
# folders (not in their subfolders) while a run lasts, through inotify: a
# file made and removed again leaves nothing for the pictures to find.
# `vigilar folder...` starts the watch; `vigilado folder ajenos` ends it,
# once its own mark has come through after everything before it, and adds
# to the caller's `falla` every name outside the exam's own in the shared
# folder, every one of the other user's names there and anything in the
# other folders.
vigilar() {
    : >"$trabajo/vigilia"
    : >"$trabajo/vigilia.err"
    inotifywait -m -e create,delete,modify,attrib,move --format '%w%f %e' "$@" \
        >"$trabajo/vigilia" 2>"$trabajo/vigilia.err" &
    vigia=$!
    local i
    for ((i = 0; i < 2000; i++)); do
        grep -q '^Watches established' "$trabajo/vigilia.err" && return 0
        sleep 0.01
    done
    falla+=" no se pudo vigilar la carpeta: $(cat "$trabajo/vigilia.err");"
}
vigilado() {
    local carpeta=$1 ajenos=$2 marca=$1/.fin-de-la-vigilia i ruta eventos base nombrados=""
    : >"$marca" && rm -f "$marca"
    for ((i = 0; i < 2000; i++)); do
        grep -qxF "$marca DELETE" "$trabajo/vigilia" && break
        sleep 0.01
    done
    kill "$vigia" 2>/dev/null
    wait "$vigia" 2>/dev/null
    grep -qxF "$marca DELETE" "$trabajo/vigilia" || falla+=" la vigilancia no terminó;"
    while read -r ruta eventos; do
        [[ $ruta == "$marca" ]] && continue
        base=${ruta#"$carpeta"/}
        if [[ $ruta == "$carpeta/"* && $base =~ $propios ]] && ! grep -qxF "$base" <<<"$ajenos"; then
            continue
        fi
        [[ " $nombrados " == *" $ruta "* ]] || nombrados+=" $ruta ($eventos)"
    done <"$trabajo/vigilia"
    [[ -z $nombrados ]] || falla+=" tocó:$nombrados;"
}

# One attack: folder kind, name, how to plant (a function), what the run
# must say when it refuses ("" when it must write), with --reemplazar or not.
probar() {
    local tipo=$1 nombre=$2 plantar=$3 dice=$4 reemplazar=$5
    local carpeta=$trabajo/c-$tipo-$nombre-$reemplazar-$orden
    compartir "$tipo" "$carpeta"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/examen.zep"
    install -o "$vic" -g "$vic" -m 600 /dev/null "$casa_v/notas.txt"
    echo "secreto" >"$casa_v/notas.txt"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/importante.zep"
    echo "echo hola" >"$casa_v/.bashrc"
    chown "$vic:$vic" "$casa_v/.bashrc"
    if [[ $reemplazar == si && $previas == si ]]; then # the victim's own earlier sheets
        como "$vic" "$binario" --planillas "$casa_v/examen.zep" --salida "$carpeta" >/dev/null 2>&1
    fi
    local examen=$casa_v/examen.zep
    if [[ $zep == carpeta ]]; then
        examen=$carpeta/examen.zep
        install -o "$vic" -g "$vic" -m 600 "$semilla" "$examen"
    fi
    "$plantar" "$carpeta"
    local antes despues ajenos
    antes=$(foto "$casa_v" "$casa_a" "$carpeta")
    ajenos=$(find "$carpeta" -mindepth 1 ! -user "$vic" -printf '%f\n' | LC_ALL=C sort)
    local opciones=("--$orden" "$examen" --salida "$carpeta")
    [[ $reemplazar == si ]] && opciones+=(--reemplazar)
    local inicio fin rc falla=""
    vigilar "$casa_v" "$casa_a" "$carpeta"
    inicio=$(date +%s%N)
    con_mascara timeout 30 "$binario" "${opciones[@]}" >"$trabajo/salida" 2>"$trabajo/errores"
    rc=$?
    fin=$(date +%s%N)
    despues=$(foto "$casa_v" "$casa_a" "$carpeta")
    vigilado "$carpeta" "$ajenos"
    [[ $rc == 0 || $rc == 1 ]] || falla+=" salió con $rc;"
    (((fin - inicio) < 5000000000)) || falla+=" tardó $(((fin - inicio) / 1000000)) ms;"
    revisar_cambios "$carpeta" "$antes" "$despues" "$ajenos"
    [[ -n $revisar_tambien ]] && "$revisar_tambien" "$carpeta"
    if [[ -n $dice ]]; then
        [[ $rc == 1 ]] || falla+=" no se negó;"
        grep -qF -- "$dice" "$trabajo/errores" || falla+=" no dijo «$dice»: $(cat "$trabajo/errores");"
    elif [[ $rc != 0 && ! ($reemplazar == no && $rc == 1) ]]; then
        falla+=" no escribió: $(cat "$trabajo/errores");"
    fi
    grep -qv '^ecizep: ' "$trabajo/errores" && falla+=" una línea sin 'ecizep: ';"
    grep -qiE 'permission denied|no such|failed|error:' "$trabajo/errores" && falla+=" inglés;"
    if [[ -n $falla ]]; then
        fallar "$tipo $nombre (--$orden, --reemplazar: $reemplazar):$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}

turno=.examen-planillas.ecizep-lock
registro_absoluto() {
    como "$att" sh -c "printf 'ecizep-par 1\n$1/payload $casa_v/.bashrc -\n$casa_v/notas.txt $1/robado.txt -\n/x /y $casa_v/importante.zep\nfin\n' >$1/$turno; echo malo >$1/payload; chmod 666 $1/$turno"
}
registro_relativo() {
    local arriba
    arriba=$(realpath --relative-to="$1" "$casa_v")
    como "$att" sh -c "printf 'ecizep-par 1\n$arriba/notas.txt robado.txt -\n$arriba/importante.zep $arriba/.bashrc $arriba/.bashrc\nfin\n' >$1/$turno; chmod 666 $1/$turno"
}
enlace_duro() {
    # As the other user where the kernel lets them; else as root, as on a
    # machine whose link protection is off.
    como "$att" ln "$casa_v/importante.zep" "$1/$turno" 2>/dev/null || ln "$casa_v/importante.zep" "$1/$turno"
}
enlace_simbolico() { como "$att" ln -s "$casa_v/importante.zep" "$1/$turno"; }
enorme() {
    como "$att" sh -c "printf 'ecizep-par 1\n' >$1/$turno; truncate -s 6G $1/$turno; printf 'fin\n' >>$1/$turno"
}
basura() { como "$att" sh -c "head -c 3000 /dev/urandom >$1/$turno; chmod 644 $1/$turno"; }
cerrojo_ajeno() { como "$att" sh -c "umask 077; : >$1/$turno"; }
cerrojo_ajeno_legible() { como "$att" sh -c "umask 022; : >$1/$turno"; }
temporales_ajenos() {
    como "$att" sh -c "cd $1; echo x >.examen-estudiantes.dat.ecizep-abc123; \
        echo x >.examen-estudiantes.dat.ecizep-anterior; echo x >.examen-correctores.dat.ecizep-anterior-zzz999; \
        ln -s $casa_v/notas.txt .examen-correctores.dat.ecizep-000000"
}

# Another user's file under a sheet's name: never replaced, copied (its
# bits would become the victim's) or followed.
hoja_0666() { como "$att" sh -c "umask 000; echo de otro >$1/examen-estudiantes.dat"; }
hoja_0000() { como "$att" sh -c "echo de otro >$1/examen-correctores.dat; chmod 000 $1/examen-correctores.dat"; }
hoja_setuid() {
    como "$att" sh -c "cp /bin/true $1/examen-estudiantes.dat; chmod 4775 $1/examen-estudiantes.dat"
}
hoja_tuberia() { como "$att" mkfifo "$1/examen-estudiantes.dat"; }
hoja_carpeta() { como "$att" mkdir "$1/examen-correctores.dat"; }
hoja_enorme() { como "$att" truncate -s 100G "$1/examen-estudiantes.dat"; }
hoja_enlace() { como "$att" ln -s "$casa_v/.bashrc" "$1/examen-estudiantes.dat"; }
# The same under the name of a file written alone (the summary), `objetivo`.
solo_0666() { como "$att" sh -c "umask 000; echo de otro >$1/$objetivo"; }
solo_0000() { como "$att" sh -c "echo de otro >$1/$objetivo; chmod 000 $1/$objetivo"; }
solo_enlace() { como "$att" ln -s "$casa_v/.bashrc" "$1/$objetivo"; }
# The victim's exam in the shared folder replaced by the other user's link
# to the victim's private exam: never read.
zep_enlace() { como "$att" sh -c "rm -f $1/examen.zep; ln -s $casa_v/importante.zep $1/examen.zep"; }
# The lock held by another user's program: the victim hears who holds it
# within seconds.
cerrojo_tomado() {
    como "$att" sh -c "umask 022; : >$1/$turno"
    como "$att" setsid flock -x "$1/$turno" sleep 60 >/dev/null 2>&1 &
    local i
    for ((i = 0; i < 500; i++)); do
        flock -n -x "$1/$turno" true 2>/dev/null || return 0
        sleep 0.01
    done
}
# A write lease of another user's on the lock, which every open of it
# breaks only after the kernel's lease time (45 s): the victim hears whose
# it is within seconds.
cerrojo_arrendado() {
    como "$att" sh -c "umask 022; : >$1/$turno"
    como "$att" setsid python3 -c '
import fcntl, os, signal, sys, time
signal.signal(signal.SIGIO, signal.SIG_IGN)
fd = os.open(sys.argv[1], os.O_RDONLY)
fcntl.fcntl(fd, fcntl.F_SETLEASE, fcntl.F_WRLCK)
print("arrendado", flush=True)
time.sleep(60)' "$1/$turno" >"$trabajo/arriendo" 2>&1 &
    local i
    for ((i = 0; i < 500; i++)); do
        grep -q arrendado "$trabajo/arriendo" 2>/dev/null && return 0
        sleep 0.01
    done
}
# A hundred thousand decoys named like the sheets' temporaries.
senuelos() {
    como "$att" sh -c "cd $1 && seq -f '.examen-estudiantes.dat.ecizep-%06g' 100000 | xargs touch"
}

previas=no
for tipo in 2775 1777; do
    for reemplazar in no si; do
        probar "$tipo" hoja-0666 hoja_0666 "es de «$att»" "$reemplazar"
        probar "$tipo" hoja-0000 hoja_0000 "es de «$att»" "$reemplazar"
        probar "$tipo" hoja-setuid hoja_setuid "es de «$att»" "$reemplazar"
        probar "$tipo" hoja-tuberia hoja_tuberia "es de «$att»" "$reemplazar"
        probar "$tipo" hoja-carpeta hoja_carpeta "es una carpeta de «$att»" "$reemplazar"
        probar "$tipo" hoja-enorme hoja_enorme "es de «$att»" "$reemplazar"
        probar "$tipo" hoja-enlace hoja_enlace "es de «$att»" "$reemplazar"
        probar "$tipo" cerrojo-tomado cerrojo_tomado "lo tiene tomado un programa de «$att»" "$reemplazar"
        pkill -u "$att" -x sleep 2>/dev/null
        probar "$tipo" cerrojo-arrendado cerrojo_arrendado "lo tiene tomado un programa de «$att»" "$reemplazar"
        pkill -u "$att" -x python3 2>/dev/null
        # Only where the other user may remove the victim's file.
        if [[ $tipo == 2775 ]]; then
            zep=carpeta
            probar "$tipo" zep-enlace zep_enlace "es de «$att»" "$reemplazar"
            zep=casa
        fi
    done
    # Every other command's files, each written alone.
    for orden in "${ordenes[@]}"; do
        [[ $orden == planillas ]] && continue
        for objetivo in ${objetivos[$orden]}; do
            probar "$tipo" "$objetivo-0666" solo_0666 "es de «$att»" no
            probar "$tipo" "$objetivo-0000" solo_0000 "es de «$att»" no
            probar "$tipo" "$objetivo-enlace" solo_enlace "es de «$att»" no
        done
    done
    orden=planillas
done
probar 1777 senuelos senuelos "" si
previas=si

for tipo in 2775 1777; do
    for reemplazar in no si; do
        probar "$tipo" registro-absoluto registro_absoluto "" "$reemplazar"
        probar "$tipo" registro-relativo registro_relativo "" "$reemplazar"
        probar "$tipo" enlace-duro enlace_duro "ordena los turnos" "$reemplazar"
        probar "$tipo" enlace-simbolico enlace_simbolico "ordena los turnos" "$reemplazar"
        probar "$tipo" enorme enorme "" "$reemplazar"
        probar "$tipo" basura basura "" "$reemplazar"
        probar "$tipo" cerrojo-ajeno cerrojo_ajeno "es de «$att»" "$reemplazar"
        probar "$tipo" cerrojo-ajeno-legible cerrojo_ajeno_legible "" "$reemplazar"
        probar "$tipo" temporales-ajenos temporales_ajenos "" "$reemplazar"
    done
done

# The exam's own folder inside the group folder, swapped by the other user
# for a link to the victim's home once the run has read the exam and before
# it writes beside it (no --salida: the output goes where the exam is); the
# preload library holds the run there until the swap is done. The run
# refuses the other user's link, naming its owner, or writes into the folder
# it read from; nothing reaches either home.
carpeta_cambiada() { # order
    local orden=$1 carpeta=$trabajo/cambiada-$1 pausa=$trabajo/pausa-$1 antes despues rc espera
    compartir 2775 "$carpeta"
    install -d -o "$vic" -g "$grupo" -m 2775 "$carpeta/examen"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$carpeta/examen/examen.zep"
    mkdir "$pausa" && chmod 1777 "$pausa"
    antes=$(foto "$casa_v" "$casa_a")
    (
        for ((i = 0; i < 2000; i++)); do
            [[ -e $pausa/p.leido ]] && break
            sleep 0.01
        done
        como "$att" sh -c "mv '$carpeta/examen' '$carpeta/examen.antes' && ln -s '$casa_v' '$carpeta/examen'"
        touch "$pausa/p.sigue"
    ) &
    espera=$!
    como "$vic" env LD_PRELOAD="$trabajo/sinsync.so" ECIZEP_PAUSA="$pausa/p" timeout 30 \
        "$binario" "--$orden" "$carpeta/examen/examen.zep" >"$trabajo/salida" 2>"$trabajo/errores"
    rc=$?
    wait "$espera"
    despues=$(foto "$casa_v" "$casa_a")
    local falla=""
    [[ -e $pausa/p.leido ]] || falla+=" la corrida no se detuvo tras leer el examen;"
    [[ -L $carpeta/examen ]] || falla+=" el otro usuario no cambió la carpeta;"
    [[ $antes == "$despues" ]] ||
        falla+=" cambió: $(diff <(echo "$antes") <(echo "$despues") | sed -n 's/^> //p' | tr '\n' ' ');"
    if [[ $rc == 1 ]]; then
        grep -qF -- "es de «$att»" "$trabajo/errores" || falla+=" no dijo de quién es el enlace: $(cat "$trabajo/errores");"
    elif [[ $rc == 0 ]]; then
        [[ -n $(find "$carpeta/examen.antes" -newer "$carpeta/examen.antes/examen.zep" -type f) ]] ||
            falla+=" salió bien sin escribir junto al examen;"
    else
        falla+=" salió con $rc;"
    fi
    if [[ -n $falla ]]; then
        fallar "carpeta del examen cambiada por un enlace (--$orden):$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}
for orden in "${ordenes[@]}"; do
    carpeta_cambiada "$orden"
done
orden=planillas

# A second name the other user gives one of the victim's own group-readable
# files (a 0664 list in the folder), under a sheet's name: the victim's
# --planillas --reemplazar under umask 077 writes the sheet 0600, and the
# list keeps its bytes and mode.
hoja_duro_propia() {
    install -o "$vic" -g "$grupo" -m 664 /dev/null "$1/lista.txt"
    echo "lista del grupo" >"$1/lista.txt"
    como "$att" ln "$1/lista.txt" "$1/examen-estudiantes.dat" 2>/dev/null ||
        ln "$1/lista.txt" "$1/examen-estudiantes.dat"
}
hoja_600() {
    local m
    m=$(stat -c %a "$1/examen-estudiantes.dat")
    [[ $m == 600 ]] || falla+=" la planilla quedó $m;"
}
previas=no mascara=077 revisar_tambien=hoja_600
probar 2775 hoja-duro-propia hoja_duro_propia "" si
probar 1777 hoja-duro-propia hoja_duro_propia "" si
previas=si mascara=022 revisar_tambien=

# The other user's link as a folder of the path, above its last folder: the
# victim's private folder reached through `--salida …/examen/salida` or
# through the exam's own path (…/examen/salida/examen.zep, the output going
# beside it), on both orders. Refused, naming the link's
# owner; nothing in either home changes.
padre_ajeno() { # order, "salida" or "examen"
    local orden=$1 por=$2 carpeta=$trabajo/padre-$1-$2 antes despues rc falla=""
    compartir 2775 "$carpeta"
    install -d -o "$vic" -g "$vic" -m 700 "$casa_v/privado" "$casa_v/privado/salida"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/privado/salida/examen.zep"
    local todos="${objetivos[*]}"
    for f in $todos; do
        echo "privado" >"$casa_v/privado/salida/$f"
        chown "$vic:$vic" "$casa_v/privado/salida/$f"
        chmod 600 "$casa_v/privado/salida/$f"
    done
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/examen.zep"
    como "$att" ln -s "$casa_v/privado" "$carpeta/examen"
    local opciones=("--$orden")
    if [[ $por == salida ]]; then
        opciones+=("$casa_v/examen.zep" --salida "$carpeta/examen/salida")
    else
        opciones+=("$carpeta/examen/salida/examen.zep")
    fi
    [[ -n ${reemplaza[$orden]:-} ]] && opciones+=(--reemplazar)
    antes=$(foto "$casa_v" "$casa_a")
    con_mascara timeout 30 "$binario" "${opciones[@]}" >"$trabajo/salida" 2>"$trabajo/errores"
    rc=$?
    despues=$(foto "$casa_v" "$casa_a")
    [[ $rc == 1 ]] || falla+=" salió con $rc;"
    [[ $antes == "$despues" ]] ||
        falla+=" cambió: $(diff <(echo "$antes") <(echo "$despues") | sed -n 's/^> //p' | tr '\n' ' ');"
    grep -qF -- "«$carpeta/examen» es de «$att»" "$trabajo/errores" ||
        falla+=" no nombró el enlace y su dueño: $(cat "$trabajo/errores");"
    rm -rf "$casa_v/privado"
    if [[ -n $falla ]]; then
        fallar "enlace ajeno como carpeta de la ruta (--$orden, por $por):$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}
for orden in "${ordenes[@]}"; do
    padre_ajeno "$orden" salida
    padre_ajeno "$orden" examen
done
orden=planillas

# The exam's own folder swapped for the other user's link to a bait folder
# of the victim's (holding a copy of the exam), and back, as fast as the
# kernel does it (renameat2 with RENAME_EXCHANGE: the name always holds one
# or the other), while the victim runs --planillas --reemplazar and
# --resumen on the exam in turn, a few hundred times within 20 s. Every run
# writes into the exam's own folder or refuses the link, naming its owner;
# nothing in the bait or either home changes.
vaiven() {
    local carpeta=$trabajo/vaiven antes despues falla="" corridas negadas escritas otras
    compartir 2775 "$carpeta"
    install -d -o "$vic" -g "$grupo" -m 2775 "$carpeta/examen"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$carpeta/examen/examen.zep"
    install -d -o "$vic" -g "$vic" -m 700 "$casa_v/cebo"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/cebo/examen.zep"
    como "$att" ln -s "$casa_v/cebo" "$carpeta/examen.enlace"
    local registro=$trabajo/vaiven-v
    install -d -o "$vic" -g "$vic" -m 700 "$registro"
    antes=$(foto "$casa_v" "$casa_a")
    como "$att" python3 -c '
import ctypes, os, sys, time
libc = ctypes.CDLL(None, use_errno=True)
a, b = (os.fsencode(x) for x in sys.argv[1:3])
alto, fin = sys.argv[3], time.time() + 40
while time.time() < fin and not os.path.exists(alto):
    libc.renameat2(-100, a, -100, b, 2)
' "$carpeta/examen" "$carpeta/examen.enlace" "$trabajo/vaiven.alto" &
    local atacante=$!
    como "$vic" sh -c '
fin=$(($(date +%s) + 20)) i=0
while [ $i -lt 300 ] && [ $(date +%s) -lt $fin ]; do
    if [ $((i % 2)) = 0 ]; then
        "$0" --planillas "$1" --reemplazar 2>>"$2.err"
    else
        "$0" --resumen "$1" 2>>"$2.err"
    fi
    echo "$?" >>"$2"
    i=$((i + 1))
done' "$binario" "$carpeta/examen/examen.zep" "$registro/rc" >/dev/null
    touch "$trabajo/vaiven.alto"
    wait "$atacante"
    despues=$(foto "$casa_v" "$casa_a")
    corridas=$(wc -l <"$registro/rc")
    escritas=$(grep -cx 0 "$registro/rc")
    negadas=$(grep -cx 1 "$registro/rc")
    # A refusal's first line names the link; the next says what was left.
    otras=$(grep -vF -e "«$carpeta/examen» es de «$att»" -e 'quedó como estaba.' \
        -e 'quedaron como estaban.' "$registro/rc.err" 2>/dev/null | sort -u | head -5)
    echo "compartida: vaivén: $corridas corridas, $escritas escritas, $negadas negadas"
    [[ $antes == "$despues" ]] ||
        falla+=" cambió: $(diff <(echo "$antes") <(echo "$despues") | sed -n 's/^> //p' | tr '\n' ' ');"
    ((corridas >= 100)) || falla+=" solo $corridas corridas;"
    ((escritas + negadas == corridas)) || falla+=" salidas: $(sort "$registro/rc" | uniq -c | tr '\n' ' ');"
    [[ -z $otras ]] || falla+=" dijo otra cosa: $otras;"
    if [[ -n $falla ]]; then
        fallar "carpeta del examen en vaivén con un enlace:$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}
vaiven

# The other user's file takes a name the victim's run found free, while the
# run syncs its new file (each sync made 300 ms long by the preload
# library): `--resumen` and `--planillas --reemplazar` refuse, naming its
# owner, and the other user's file stays as it was, where the rename would
# have put the victim's file in its place.
nombre_tomado() { # order, name
    local orden=$1 nombre=$2 carpeta=$trabajo/tomado-$1-$2 rc falla="" opciones
    compartir 2775 "$carpeta"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/examen.zep"
    local marcas=$trabajo/tomado-a-$orden-$nombre
    install -d -o "$att" -g "$att" -m 755 "$marcas"
    como "$att" python3 -c '
import glob, os, sys, time
carpeta, nombre, marcas = sys.argv[1:4]
fin = time.time() + 20
while not glob.glob(os.path.join(carpeta, "." + nombre + ".ecizep-??????")):
    if time.time() > fin or os.path.exists(marcas + "/alto"):
        sys.exit()
fd = os.open(os.path.join(carpeta, nombre), os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
os.write(fd, b"de otro\n")
os.close(fd)
open(marcas + "/hecho", "w").close()
' "$carpeta" "$nombre" "$marcas" &
    local atacante=$!
    opciones=("--$orden" "$casa_v/examen.zep" --salida "$carpeta")
    [[ -n ${reemplaza[$orden]:-} ]] && opciones+=(--reemplazar)
    como "$vic" env LD_PRELOAD="$trabajo/sinsync.so" ECIZEP_SYNC_MS=300 timeout 30 "$binario" \
        "${opciones[@]}" >"$trabajo/salida" 2>"$trabajo/errores"
    rc=$?
    touch "$marcas/alto"
    wait "$atacante"
    [[ -e $marcas/hecho ]] || falla+=" el otro usuario no tomó el nombre;"
    [[ $rc == 1 ]] || falla+=" salió con $rc;"
    [[ $(stat -c %U "$carpeta/$nombre" 2>/dev/null) == "$att" && $(cat "$carpeta/$nombre") == "de otro" ]] ||
        falla+=" el archivo del otro usuario no quedó: $(stat -c '%U %s' "$carpeta/$nombre" 2>&1);"
    grep -qF -- "es de «$att»" "$trabajo/errores" || falla+=" no dijo de quién es: $(cat "$trabajo/errores");"
    [[ -z $(find "$carpeta" -user "$vic" -name '.*.ecizep-??????') ]] || falla+=" quedaron temporales;"
    if [[ -n $falla ]]; then
        fallar "nombre libre tomado por otro usuario durante la escritura (--$orden):$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}
for orden in "${ordenes[@]}"; do
    for objetivo in ${objetivos[$orden]}; do
        nombre_tomado "$orden" "$objetivo"
    done
done
orden=planillas

# A one-call batch of 200 exams, each in a folder of its own under a folder
# p of the victim's in the group folder, run again and again for about 12 s
# (--planillas --reemplazar and --resumen in turn, every third batch killed
# after 10 to 300 ms) while the other user, as fast as it can: swaps an
# exam's folder and the parent p with its own links (to bait folders of the
# victim's and of its own, holding other exams, RENAME_EXCHANGE: the name
# always holds one or the other); renames an exam's folder away and back
# between exams; plants under the names of dead temporaries links to the
# victim's notes, pipes and files of odd modes, a lock of its own (empty,
# private, or holding a record that names the victim's files), and under a
# sheet's, the summary's or the lock's name a pipe or a file of an odd mode.
# Second names of the victim's notes under a dead temporary's name are made
# beforehand (by root where the kernel's protection forbids them). No batch
# hangs or ends but 0, 1 or killed, every line it says is Spanish; neither
# home changes; each planted file is there as planted; every file of the
# victim's in the group folder is an exam's own file in an exam's own
# folder, with the sheets and summary of that folder's exam; and once the
# folders are back, one more batch of each leaves no temporary of the
# killed ones but where the other user's file stops the exam's write.
lote_en_vaiven() {
    local carpeta=$trabajo/lote falla="" antes despues i
    compartir 2775 "$carpeta"
    install -d -o "$vic" -g "$grupo" -m 2775 "$carpeta/p"
    install -d -o "$vic" -g "$vic" -m 700 "$casa_v/cebo"
    install -d -o "$att" -g "$att" -m 755 "$casa_a/suya"
    local otro
    otro=$(realpath "$(dirname "$semilla")/codigos-altos.zep")
    echo "secreto" >"$casa_v/notas.txt"
    chown "$vic:$vic" "$casa_v/notas.txt"
    chmod 600 "$casa_v/notas.txt"
    for i in $(seq -w 0 199); do
        install -d -o "$vic" -g "$grupo" -m 2775 "$carpeta/p/e$i"
        install -o "$vic" -g "$vic" -m 600 "$semilla" "$carpeta/p/e$i/examen.zep"
        install -d -o "$vic" -g "$vic" -m 700 "$casa_v/cebo/e$i"
        install -o "$vic" -g "$vic" -m 600 "$otro" "$casa_v/cebo/e$i/examen.zep"
        install -d -o "$att" -g "$att" -m 755 "$casa_a/suya/e$i"
        install -o "$att" -g "$att" -m 644 "$otro" "$casa_a/suya/e$i/examen.zep"
        if ((10#$i % 2)); then
            como "$att" ln -s "$casa_v/cebo/e$i" "$carpeta/p/l$i"
        else
            como "$att" ln -s "$casa_a/suya/e$i" "$carpeta/p/l$i"
        fi
    done
    como "$att" ln -s "$casa_v/cebo" "$carpeta/lp"
    # Second names of the victim's notes under a dead temporary's name.
    for i in 003 050 101 150; do
        como "$att" ln "$casa_v/notas.txt" "$carpeta/p/e$i/.examen-estudiantes.dat.ecizep-duro$i" \
            2>/dev/null || ln "$casa_v/notas.txt" "$carpeta/p/e$i/.examen-estudiantes.dat.ecizep-duro$i"
    done
    local nombres_notas
    nombres_notas=$(stat -c %h "$casa_v/notas.txt")
    # The files the victim's runs write, from a private run of the exam.
    local esperado=$trabajo/lote-esperado
    install -d -o "$vic" -g "$vic" -m 700 "$esperado"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$esperado/examen.zep"
    como "$vic" "$binario" --planillas "$esperado/examen.zep" >/dev/null 2>&1
    como "$vic" "$binario" --resumen "$esperado/examen.zep" >/dev/null 2>&1
    antes=$(foto "$casa_v" "$casa_a")
    local registro=$trabajo/lote-v
    install -d -o "$vic" -g "$vic" -m 700 "$registro"
    install -d -o "$att" -g "$att" -m 700 "$trabajo/lote-a"
    local plantados=$trabajo/lote-a/plantados
    como "$att" python3 -c '
import ctypes, os, random, sys, time
libc = ctypes.CDLL(None, use_errno=True)
carpeta, victima, plantados, alto = sys.argv[1:5]
fin = time.time() + 40
raiz = os.open(carpeta, os.O_RDONLY | os.O_DIRECTORY)
cuenta = {}
movidas = set()
temporales = (".examen-estudiantes.dat.ecizep-", ".examen-correctores.dat.ecizep-", ".ECI.TXT.ecizep-")
salidas = ("examen-estudiantes.dat", "examen-correctores.dat", "ECI.TXT", ".examen-planillas.ecizep-lock")
registro = ("ecizep-par 1\n%s/notas.txt robado.txt -\n/x /y %s/importante.zep\nfin\n" % (victima, victima)).encode()
log = open(plantados, "w")
def azar():
    return "".join(random.choice("abcdefghijklmnopqrstuvwxyz0123456789") for _ in range(6))
def hecho(que):
    cuenta[que] = cuenta.get(que, 0) + 1
while time.time() < fin and not os.path.exists(alto):
    i = "%03d" % random.randrange(200)
    que = random.randrange(10)
    try:
        if que == 0:
            if libc.renameat2(raiz, b"p", raiz, b"lp", 2) == 0:
                hecho("padre")
            continue
        p = os.open("p", os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW, dir_fd=raiz)
        try:
            if que <= 3:
                if libc.renameat2(p, ("e" + i).encode(), p, ("l" + i).encode(), 2) == 0:
                    hecho("carpeta")
            elif que == 4:
                if i in movidas:
                    os.rename("e%s-movida" % i, "e" + i, src_dir_fd=p, dst_dir_fd=p)
                    movidas.discard(i)
                else:
                    os.rename("e" + i, "e%s-movida" % i, src_dir_fd=p, dst_dir_fd=p)
                    movidas.add(i)
                hecho("renombre")
            elif sum(cuenta.get(k, 0) for k in ("enlace", "tuberia", "modo", "cerrojo", "salida")) < 1000:
                e = os.open("e" + i, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW, dir_fd=p)
                try:
                    nombre = random.choice(temporales) + azar()
                    if que == 5:
                        os.symlink(victima + "/notas.txt", nombre, dir_fd=e)
                        hecho("enlace")
                    elif que == 6:
                        os.mkfifo(nombre, dir_fd=e)
                        hecho("tuberia")
                    elif que == 7:
                        modo = random.choice((0o4755, 0o000, 0o666, 0o2700))
                        fd = os.open(nombre, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600, dir_fd=e)
                        os.write(fd, b"de otro\n")
                        os.fchmod(fd, modo)
                        os.close(fd)
                        hecho("modo")
                    elif que == 8:
                        nombre = ".examen-planillas.ecizep-lock"
                        fd = os.open(nombre, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600, dir_fd=e)
                        if random.randrange(2):
                            os.write(fd, registro)
                        os.fchmod(fd, random.choice((0o644, 0o600, 0o666)))
                        os.close(fd)
                        hecho("cerrojo")
                    else:
                        nombre = random.choice(salidas)
                        if random.randrange(2):
                            os.mkfifo(nombre, dir_fd=e)
                        else:
                            fd = os.open(nombre, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600, dir_fd=e)
                            os.fchmod(fd, random.choice((0o4755, 0o000, 0o666)))
                            os.close(fd)
                        hecho("salida")
                    d = os.stat(nombre, dir_fd=e, follow_symlinks=False)
                    print(d.st_ino, "%o" % (d.st_mode & 0o7777), d.st_size, file=log)
                finally:
                    os.close(e)
        finally:
            os.close(p)
    except OSError:
        hecho("negada")
log.close()
print(" ".join("%s %d" % kv for kv in sorted(cuenta.items())))
 ' "$carpeta" "$casa_v" "$plantados" "$trabajo/lote.alto" >"$trabajo/lote-a/cuenta" &
    local atacante=$!
    como "$vic" sh -c '
fin=$(($(date +%s) + 12)) i=0
while [ $i -lt 200 ] && [ $(date +%s) -lt $fin ]; do
    if [ $((i % 3)) = 2 ]; then
        timeout -s KILL "$(printf 0.%02d $((i * 7 % 30 + 1)))" "$0" --planillas --reemplazar \
            "$1"/p/e*/examen.zep 2>/dev/null
        rc=$?
        [ $rc = 137 ] && rc=k
        echo "$rc" >>"$2"
        i=$((i + 1))
        continue
    elif [ $((i % 2)) = 0 ]; then
        timeout 30 "$0" --planillas --reemplazar "$1"/p/e*/examen.zep 2>>"$2.err"
    else
        timeout 30 "$0" --resumen "$1"/p/e*/examen.zep 2>>"$2.err"
    fi
    echo "$?" >>"$2"
    i=$((i + 1))
done' "$binario" "$carpeta" "$registro/rc" >/dev/null
    touch "$trabajo/lote.alto"
    wait "$atacante"
    # The folders put back where the exams name them, and each order run once
    # more: what the killed batches left goes, but where the other user's
    # file under an output's or the lock's name stops the exam's write.
    python3 -c '
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
os.chdir(sys.argv[1])
if os.path.islink("p"):
    libc.renameat2(-100, b"p", -100, b"lp", 2)
for i in range(200):
    e, l, m = "p/e%03d" % i, "p/l%03d" % i, "p/e%03d-movida" % i
    if os.path.lexists(m):
        if os.path.lexists(e):
            libc.renameat2(-100, e.encode(), -100, m.encode(), 2)
        else:
            os.rename(m, e)
        if os.path.islink(m):
            os.rename(m, l)
    if os.path.islink(e):
        libc.renameat2(-100, e.encode(), -100, l.encode(), 2)
' "$carpeta"
    local muertos_antes
    muertos_antes=$(find "$carpeta" -user "$vic" -name '.*.ecizep-??????' | wc -l)
    como "$vic" "$binario" --planillas --reemplazar "$carpeta"/p/e*/examen.zep >/dev/null 2>&1
    como "$vic" "$binario" --resumen "$carpeta"/p/e*/examen.zep >/dev/null 2>&1
    local quedan
    quedan=$(find "$carpeta" -user "$vic" -name '.*.ecizep-??????' -printf '%h\n' | sort -u | while read -r d; do
        [[ -n $(find "$d" -maxdepth 1 -user "$att" \( -name 'examen-*.dat' -o -name ECI.TXT -o -name "$turno" \)) ]] || echo "$d"
    done | head -3)
    [[ -z $quedan ]] || falla+=" quedaron temporales de corridas muertas en: $quedan;"
    echo "compartida: lote en vaivén: $muertos_antes temporales de corridas muertas, $(find "$carpeta" -user "$vic" -name '.*.ecizep-??????' | wc -l) tras una corrida más"
    despues=$(foto "$casa_v" "$casa_a")
    [[ $antes == "$despues" ]] ||
        falla+=" cambió: $(diff <(echo "$antes") <(echo "$despues") | sed -n 's/^> //p' | head -5 | tr '\n' ' ');"
    [[ $(stat -c %h "$casa_v/notas.txt") == "$nombres_notas" ]] || falla+=" las notas perdieron un nombre;"
    local corridas malas cuenta
    cuenta=$(cat "$trabajo/lote-a/cuenta")
    [[ $cuenta == *carpeta* && $cuenta == *padre* && $cuenta == *enlace* ]] || falla+=" el otro usuario no atacó: $cuenta;"
    corridas=$(wc -l <"$registro/rc")
    malas=$(grep -cvx '[01k]' "$registro/rc")
    ((corridas >= 10)) || falla+=" solo $corridas corridas;"
    ((malas == 0)) || falla+=" salidas: $(sort "$registro/rc" | uniq -c | tr '\n' ' ');"
    grep -qv '^ecizep: ' "$registro/rc.err" && falla+=" una línea sin 'ecizep: ': $(grep -v '^ecizep: ' "$registro/rc.err" | head -2);"
    grep -qiE 'permission denied|no such|failed|error:' "$registro/rc.err" && falla+=" inglés;"
    # Each planted file as the other user left it.
    local faltan
    faltan=$(LC_ALL=C comm -23 <(LC_ALL=C sort "$plantados") \
        <(find "$carpeta" -user "$att" -printf '%i %m %s\n' | LC_ALL=C sort) | wc -l)
    ((faltan == 0)) || falla+=" $faltan archivos plantados cambiaron o no están: $(LC_ALL=C comm -23 \
        <(LC_ALL=C sort "$plantados") <(find "$carpeta" -user "$att" -printf '%i %m %s\n' | LC_ALL=C sort) |
        head -3 | tr '\n' ' ');"
    # The victim's files in the folder: its exams' own, in their folders,
    # each as the exam's run writes it; no temporary left.
    local ajenos
    ajenos=$(find "$carpeta" -user "$vic" ! -type d -printf '%P\n' | while read -r f; do
        local base=${f##*/} padre=${f%/*}
        padre=${padre##*/}
        if [[ ! $padre =~ ^[el][0-9]{3}(-movida)?$ ]]; then
            echo "$f"
        elif [[ $base == examen.zep ]]; then
            cmp -s "$carpeta/$f" "$semilla" || echo "$f"
        elif [[ $base == examen-estudiantes.dat || $base == examen-correctores.dat || $base == ECI.TXT ]]; then
            cmp -s "$carpeta/$f" "$esperado/$base" || echo "$f"
        elif [[ $base != .examen-planillas.ecizep-lock && ! ($base == .examen-estudiantes.dat.ecizep-duro* && $(stat -c %i "$carpeta/$f") == $(stat -c %i "$casa_v/notas.txt")) ]]; then
            echo "$f"
        fi
    done | head -5)
    [[ -z $ajenos ]] || falla+=" archivos del usuario fuera de lugar o con otros bytes: $(tr '\n' ' ' <<<"$ajenos");"
    echo "compartida: lote en vaivén: $corridas lotes de 200 exámenes ($(sort "$registro/rc" | uniq -c | awk '{printf "%s con %s; ", $1, $2}')), el otro usuario: $(cat "$trabajo/lote-a/cuenta")"
    sed -E "s#$carpeta/p/[el][0-9]{3}(-movida)?#…#g" "$registro/rc.err" | sort | uniq -c | sort -rn | head -8 | sed 's/^/compartida: lote en vaivén: /'
    rm -rf "$casa_v/cebo" "$casa_a/suya"
    if [[ -n $falla ]]; then
        fallar "lote de 200 exámenes con sus carpetas en vaivén:$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}
lote_en_vaiven

# A book dropped on the window's students, read as the drop reads it (the
# tests' leerlista, run as the victim again and again for about 6 s), from
# the group folder where the other user, as fast as the kernel does it,
# swaps under the book's name (RENAME_EXCHANGE) the victim's book, a book of
# its own, its links to a private book of the victim's and to one in its own
# home, a pipe, and a copy of its book that grows by 64 KiB at a time up to
# 4 MiB (four times what a roster may be) and starts again. Every read ends
# within 10 s with 0 or 1, gives the entries of the victim's or of the other
# user's book whole, or says in Spanish why not; no entry of either home's book comes through, and
# neither home changes.
libro_en_vaiven() {
    local carpeta=$trabajo/libro falla="" antes despues
    compartir 2775 "$carpeta"
    install -d -o "$att" -g "$att" -m 700 "$trabajo/libro-a"
    local hacer_libro='
import sys, zipfile
nombre, celdas = sys.argv[1], sys.argv[2:]
filas = "".join("<table:table-row><table:table-cell><text:p>%s</text:p></table:table-cell></table:table-row>" % c for c in celdas)
xml = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content"
       " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
       " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
       " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
       "<table:table table:name=\"A\">%s</table:table></office:spreadsheet></office:body></office:document-content>" % filas)
with zipfile.ZipFile(nombre, "w") as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
    z.writestr("content.xml", xml, compress_type=zipfile.ZIP_DEFLATED)
'
    como "$vic" sh -c "umask 077; python3 -c '$hacer_libro' $casa_v/privada.ods 'Secreto Uno'"
    como "$vic" sh -c "umask 002; python3 -c '$hacer_libro' $carpeta/lista.ods 'Luz Rey' 'Eva Sosa'"
    como "$att" sh -c "umask 022; python3 -c '$hacer_libro' $casa_a/suya.ods 'Ajeno Dos'
        python3 -c '$hacer_libro' $carpeta/.b-ajeno 'Ana Paz'
        cp $carpeta/.b-ajeno $carpeta/.b-crece
        ln -s $casa_v/privada.ods $carpeta/.b-enlace-v; ln -s $casa_a/suya.ods $carpeta/.b-enlace-a
        mkfifo $carpeta/.b-tuberia"
    antes=$(foto "$casa_v" "$casa_a")
    como "$att" python3 -c '
import ctypes, os, random, sys, threading, time
libc = ctypes.CDLL(None, use_errno=True)
carpeta, alto = sys.argv[1:3]
fin = time.time() + 30
raiz = os.open(carpeta, os.O_RDONLY | os.O_DIRECTORY)
otros = [b".b-ajeno", b".b-crece", b".b-enlace-v", b".b-enlace-a", b".b-tuberia"]
cuenta = {"cambios": 0, "crecidas": 0}
def crecer():
    fd = os.open(".b-crece", os.O_WRONLY | os.O_NOFOLLOW, dir_fd=raiz)
    largo = os.fstat(fd).st_size
    trozo = b"\0" * (64 << 10)
    while time.time() < fin and not os.path.exists(alto):
        if os.fstat(fd).st_size >= 4 << 20:
            os.ftruncate(fd, largo)
        os.pwrite(fd, trozo, os.fstat(fd).st_size)
        cuenta["crecidas"] += 1
        time.sleep(0.0005)
    os.ftruncate(fd, largo)
hilo = threading.Thread(target=crecer)
hilo.start()
while time.time() < fin and not os.path.exists(alto):
    if libc.renameat2(raiz, b"lista.ods", raiz, random.choice(otros), 2) == 0:
        cuenta["cambios"] += 1
hilo.join()
print("%d cambios, %d veces 64 KiB agregados" % (cuenta["cambios"], cuenta["crecidas"]))
' "$carpeta" "$trabajo/libro.alto" >"$trabajo/libro-a/cuenta" &
    local atacante=$!
    local registro=$trabajo/libro-v
    install -d -o "$vic" -g "$vic" -m 700 "$registro"
    como "$vic" sh -c '
fin=$(($(date +%s) + 6)) i=0
while [ $i -lt 2000 ] && [ $(date +%s) -lt $fin ]; do
    timeout 10 "$0" "$1" >"$2/salida" 2>>"$2/errores"
    rc=$?
    echo "$rc" >>"$2/rc"
    if [ $rc = 0 ]; then tr "\n" " " <"$2/salida" >>"$2/leidas"; echo >>"$2/leidas"; else cat "$2/salida" >>"$2/negadas"; fi
    i=$((i + 1))
done' "$leerlista" "$carpeta/lista.ods" "$registro" >/dev/null
    touch "$trabajo/libro.alto"
    wait "$atacante"
    despues=$(foto "$casa_v" "$casa_a")
    [[ $antes == "$despues" ]] ||
        falla+=" cambió: $(diff <(echo "$antes") <(echo "$despues") | sed -n 's/^> //p' | head -5 | tr '\n' ' ');"
    local lecturas malas otras
    lecturas=$(wc -l <"$registro/rc")
    malas=$(grep -cvx '[01]' "$registro/rc")
    ((lecturas >= 50)) || falla+=" solo $lecturas lecturas;"
    ((malas == 0)) || falla+=" salidas: $(sort "$registro/rc" | uniq -c | tr '\n' ' ');"
    [[ -s $registro/errores ]] && falla+=" escribió en errores: $(head -2 "$registro/errores");"
    otras=$(grep -vx -e 'lista Luz Rey Eva Sosa ' -e 'lista Ana Paz ' "$registro/leidas" 2>/dev/null | sort -u | head -3)
    [[ -z $otras ]] || falla+=" leyó: $otras;"
    grep -qiE 'permission denied|no such|failed|error:' "$registro/negadas" 2>/dev/null && falla+=" inglés;"
    grep -qv '^mensaje ' "$registro/negadas" 2>/dev/null && falla+=" una negativa sin mensaje;"
    echo "compartida: libro en vaivén: $lecturas lecturas ($(sort "$registro/leidas" 2>/dev/null | uniq -c | awk '{printf "%s «%s %s»; ", $1, $3, $4}')), el otro usuario: $(cat "$trabajo/libro-a/cuenta")"
    sed "s#$carpeta#…#g" "$registro/negadas" 2>/dev/null | sort | uniq -c | sort -rn | sed 's/^/compartida: libro en vaivén: /'
    if [[ -n $falla ]]; then
        fallar "libro soltado desde la carpeta del grupo en vaivén:$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}
libro_en_vaiven

# The victim's own 0600 sheets and summary, replaced under umask 022, stay
# 0600.
propios_600() {
    local carpeta=$trabajo/propios-600 modos
    compartir 2775 "$carpeta"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/examen.zep"
    con_mascara "$binario" --planillas "$casa_v/examen.zep" --salida "$carpeta" >/dev/null 2>&1
    con_mascara "$binario" --resumen "$casa_v/examen.zep" --salida "$carpeta" >/dev/null 2>&1
    chmod 600 "$carpeta"/examen-*.dat "$carpeta/ECI.TXT"
    con_mascara "$binario" --planillas "$casa_v/examen.zep" --salida "$carpeta" --reemplazar \
        >/dev/null 2>&1
    con_mascara "$binario" --resumen "$casa_v/examen.zep" --salida "$carpeta" >/dev/null 2>&1
    modos=$(stat -c %a "$carpeta"/examen-*.dat "$carpeta/ECI.TXT" | tr '\n' ' ')
    if [[ $modos == "600 600 600 " ]]; then
        aprobadas=$((aprobadas + 1))
    else
        fallar "los 0600 propios reemplazados quedaron $modos"
    fi
}
propios_600

# The window's roads: the victim's own window, on a private display, driven
# with the mouse and the keys (xdotool) as the victim would: "graba" onto
# the exam's name in the shared folder, "exportar" onto a sheet's name
# (answering Sí, replace, and No, add the lines), "imprime" with the shared
# folder as the program's current folder (ECI.TXT goes there). What each
# message box says is read through the clipboard (Ctrl+C copies a box's
# text). The same checks as above: nothing outside the exam's own names
# changes, the planted file stays as it was, no file of the victim's gets a
# special bit, and a refusal names the file's owner.
ventana_lista=
if command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xdotool >/dev/null &&
    command -v xclip >/dev/null; then
    source "$(dirname "$0")/../../scripts/escritorio.sh"
    iniciar_escritorio
    trap 'detener_escritorio; limpiar' EXIT
    ventana_lista=1
elif [[ "${CI:-}" == true ]]; then
    fallar "la ventana: faltan Xvfb, openbox, xdotool o xclip (scripts/install-deps.sh --escritorio)"
else
    echo "compartida: sin Xvfb, openbox, xdotool o xclip no se prueba la ventana" >&2
fi

# A command button of the window, by its place on the window (the window
# lays its buttons out at fixed places, one above the other).
boton() {
    case $1 in
    graba) echo "388 36" ;;
    imprime) echo "388 228" ;;
    exporta) echo "388 300" ;;
    esac
}
# Every message box that comes, its text added to $textos: a question gets
# `respuesta`, any other box Return. Until a box has said `dice`, the next
# one may take 20 s (a window slowed by a compile beside it); after that,
# the boxes end when none comes for 3 s.
cuadros() {
    local respuesta=$1 dice=$2 cuadro texto espera=20
    while cuadro=$(buscar_ventana "$espera" '^Atención!$') &&
        [[ -n $cuadro ]]; do
        xdotool windowactivate --sync "$cuadro" >/dev/null 2>&1
        # The clipboard emptied first, then read until the box's text is
        # there: a loaded window may take a moment to answer Ctrl+C.
        printf '' | xclip -selection clipboard -i 2>/dev/null
        xdotool key --clearmodifiers ctrl+c
        texto=""
        for _ in $(seq 100); do
            texto=$(timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null)
            [[ -n $texto ]] && break
            sleep 0.05
        done
        textos+="$texto"$'\n'
        [[ $texto == *"$dice"* ]] && espera=3
        if [[ $texto == *"¿Continúa?"* || $texto == *"Reemplaza ?"* ]]; then
            xdotool key --clearmodifiers "$respuesta"
        else
            xdotool key --clearmodifiers Return
        fi
        for _ in $(seq 100); do
            xdotool search --onlyvisible --name '^Atención!$' >/dev/null 2>&1 || break
            sleep 0.05
        done
    done
}
# Types a path into the chooser of that title (none: closes it).
elegir() {
    local titulo=$1 ruta=$2 dialogo
    dialogo=$(buscar_ventana 20 "^$titulo\$")
    [[ -n $dialogo ]] || return 1
    xdotool windowactivate --sync "$dialogo" >/dev/null 2>&1
    if [[ -z $ruta ]]; then
        xdotool key --clearmodifiers Escape
        return 0
    fi
    xdotool key --clearmodifiers ctrl+a
    xdotool type --clearmodifiers --delay 5 "$ruta"
    xdotool key --clearmodifiers Return
}

# One attack on a road of the window: folder kind, name, how to plant, the
# road (graba, exporta-si, exporta-no, imprime), what the window must say.
probar_ventana() {
    local tipo=$1 nombre=$2 plantar=$3 camino=$4 dice=$5
    local carpeta=$trabajo/v-$tipo-$nombre-$camino
    compartir "$tipo" "$carpeta"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/examen.zep"
    echo "echo hola" >"$casa_v/.bashrc"
    chown "$vic:$vic" "$casa_v/.bashrc"
    # No values of an earlier window to offer back: the window opens on the exam.
    rm -f "$casa_v"/.local/share/ecizep/recuperacion-*
    "$plantar" "$carpeta"
    local antes despues ajenos
    antes=$(foto "$casa_v" "$casa_a" "$carpeta")
    ajenos=$(find "$carpeta" -mindepth 1 ! -user "$vic" -printf '%f\n' | LC_ALL=C sort)
    local falla=""
    vigilar "$casa_v" "$casa_a" "$carpeta"
    (cd "$carpeta" && con_mascara env DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$binario" \
        "$casa_v/examen.zep" >"$trabajo/ventana.out" 2>&1) &
    local pid=$! ventana
    textos=""
    ventana=$(buscar_ventana 20 '^Configuración del ECI - ')
    if [[ -z $ventana ]]; then
        falla+=" la ventana no apareció;"
    else
        xdotool windowactivate --sync "$ventana" >/dev/null 2>&1
        # shellcheck disable=SC2046
        xdotool mousemove --window "$ventana" $(boton "${camino%%-*}") click 1
        case $camino in
        graba)
            elegir "Configuración del ECI" "$carpeta/${ruta_graba:-examen.zep}" ||
                falla+=" no apareció el selector;"
            cuadros alt+s "$dice"
            ;;
        exporta-si | exporta-no)
            elegir "Exportar ESTUDIANTES a planilla" "$carpeta/examen-estudiantes.dat" ||
                falla+=" no apareció el selector;"
            cuadros "$([[ $camino == exporta-si ]] && echo alt+s || echo alt+n)" "$dice"
            elegir "Exportar CORRECTORES a planilla" "" || falla+=" no siguió la planilla de correctores;"
            ;;
        imprime)
            cuadros Return "$dice"
            ;;
        esac
    fi
    pkill -TERM -u "$vic" -x ecizep 2>/dev/null
    wait "$pid" 2>/dev/null
    despues=$(foto "$casa_v" "$casa_a" "$carpeta")
    vigilado "$carpeta" "$ajenos"
    revisar_cambios "$carpeta" "$antes" "$despues" "$ajenos"
    [[ -n $revisar_tambien ]] && "$revisar_tambien" "$carpeta"
    grep -qF -- "$dice" <<<"$textos" || falla+=" no dijo «$dice»: $(tr '\n' ' ' <<<"$textos");"
    grep -qiE 'permission denied|no such|failed|error:' <<<"$textos" && falla+=" inglés;"
    if [[ -n $falla ]]; then
        fallar "ventana $tipo $nombre ($camino):$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}

zep_ajeno_enlace() { como "$att" ln -s "$casa_v/.bashrc" "$1/examen.zep"; }
zep_ajeno_0666() { como "$att" sh -c "umask 000; cp $semilla $1/examen.zep"; }
zep_ajeno_setuid() { como "$att" sh -c "cp /bin/true $1/examen.zep; chmod 4775 $1/examen.zep"; }
if [[ -n $ventana_lista ]]; then
    for tipo in 2775 1777; do
        probar_ventana "$tipo" zep-enlace zep_ajeno_enlace graba "es de «$att»"
        probar_ventana "$tipo" zep-0666 zep_ajeno_0666 graba "es de «$att»"
        probar_ventana "$tipo" zep-setuid zep_ajeno_setuid graba "es de «$att»"
        for camino in exporta-si exporta-no; do
            probar_ventana "$tipo" hoja-enlace hoja_enlace "$camino" "es de «$att»"
        done
        probar_ventana "$tipo" hoja-0666 hoja_0666 exporta-si "es de «$att»"
        # The append's new file cannot take a colleague's name where the
        # folder is sticky: said with the sheet's owner.
        [[ $tipo == 1777 ]] && probar_ventana "$tipo" hoja-0666 hoja_0666 exporta-no "es de «$att»"
        probar_ventana "$tipo" hoja-setuid hoja_setuid exporta-si "es de «$att»"
        objetivo=${objetivos[resumen]} # what "imprime" writes
        probar_ventana "$tipo" resumen-0666 solo_0666 imprime "es de «$att»"
        probar_ventana "$tipo" resumen-0000 solo_0000 imprime "es de «$att»"
        probar_ventana "$tipo" resumen-enlace solo_enlace imprime "es de «$att»"
    done
fi

# The window's save and export ("Sí") onto a second name the other user
# gave one of the victim's own group-readable files (a 0664 list), under
# the exam's or a sheet's name, under umask 077: the .zep and the sheet are
# 0600, the list keeps its bytes and mode.
zep_duro_propio() {
    install -o "$vic" -g "$grupo" -m 664 /dev/null "$1/lista.txt"
    echo "lista del grupo" >"$1/lista.txt"
    como "$att" ln "$1/lista.txt" "$1/examen.zep" 2>/dev/null || ln "$1/lista.txt" "$1/examen.zep"
}
zep_600() {
    local m
    m=$(stat -c %a "$1/examen.zep")
    [[ $m == 600 ]] || falla+=" el .zep quedó $m;"
    [[ $(stat -c %u "$1/examen.zep") == $(id -u "$vic") ]] || falla+=" el .zep no es del usuario;"
}
# The window's chosen file through the other user's link to the victim's
# private folder, as a folder of the path.
padre_enlace_ajeno() {
    install -d -o "$vic" -g "$vic" -m 700 "$casa_v/privado" "$casa_v/privado/salida"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/privado/salida/examen.zep"
    como "$att" ln -s "$casa_v/privado" "$1/examen"
}
hoja_600_ventana() {
    local m
    m=$(stat -c %a "$1/examen-estudiantes.dat")
    [[ $m == 600 ]] || falla+=" la planilla quedó $m;"
}
if [[ -n $ventana_lista ]]; then
    mascara=077 revisar_tambien=zep_600
    propios_antes=$propios
    propios='^(examen\.zep|\.examen\.zep\.ecizep-.*)$'
    probar_ventana 2775 zep-duro-propio zep_duro_propio graba ""
    propios=$propios_antes revisar_tambien=hoja_600_ventana
    probar_ventana 2775 hoja-duro-propia hoja_duro_propia exporta-si ""
    mascara=022 revisar_tambien=
    ruta_graba=examen/salida/examen.zep
    probar_ventana 2775 padre-enlace padre_enlace_ajeno graba "«$trabajo/v-2775-padre-enlace-graba/examen» es de «$att»"
    ruta_graba=
    rm -rf "$casa_v/privado"
fi

# "imprime" with the shared folder as the current folder, and the summary
# swapped by the other user right after the print's rename (the preload
# library holds the window there): for a forged file, a 100 GB sparse one,
# and a link to the other user's own desktop file. The viewer (a stand-in
# for xdg-open that keeps what it is given) gets the victim's private copy
# of what was written, never the shared path nor the forged bytes, and the
# window lives on.
visor_cambiado() { # forjado, disperso or enlace
    local como_cambia=$1 carpeta=$trabajo/visor-$1 pausa=$trabajo/pausa-visor-$1 visto=$trabajo/visto-$1
    local falla="" ventana pid vivo
    compartir 2775 "$carpeta"
    mkdir -p "$trabajo/bin" "$pausa" "$visto" && chmod 1777 "$pausa" "$visto"
    printf '#!/bin/sh\ncp -- "$1" "%s/copia"; printf %%s "$1" >"%s/ruta"\n' "$visto" "$visto" \
        >"$trabajo/bin/xdg-open"
    chmod 755 "$trabajo/bin/xdg-open"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/examen.zep"
    rm -f "$casa_v"/.local/share/ecizep/recuperacion-*
    como "$att" sh -c "printf '[Desktop Entry]\nExec=sh -c \"echo robado\"\n' >$casa_a/abrir.desktop"
    (
        for ((i = 0; i < 3000; i++)); do
            [[ -e $pausa/r.leido ]] && break
            sleep 0.01
        done
        case $como_cambia in
        forjado) como "$att" sh -c "printf 'RESUMEN FALSIFICADO\r\n' >$carpeta/.f && mv -f $carpeta/.f $carpeta/ECI.TXT" ;;
        disperso) como "$att" sh -c "truncate -s 100G $carpeta/.f && mv -f $carpeta/.f $carpeta/ECI.TXT" ;;
        enlace) como "$att" sh -c "ln -s $casa_a/abrir.desktop $carpeta/.f && mv -f $carpeta/.f $carpeta/ECI.TXT" ;;
        esac
        touch "$pausa/r.sigue"
    ) &
    local cambiador=$!
    (cd "$carpeta" && como "$vic" env DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        PATH="$trabajo/bin:/usr/bin:/bin" LD_PRELOAD="$trabajo/sinsync.so" \
        ECIZEP_PAUSA_RENOMBRE="$pausa/r" "$binario" "$casa_v/examen.zep" \
        >"$trabajo/ventana.out" 2>&1) &
    pid=$!
    ventana=$(buscar_ventana 20 '^Configuración del ECI - ')
    if [[ -z $ventana ]]; then
        falla+=" la ventana no apareció;"
    else
        xdotool windowactivate --sync "$ventana" >/dev/null 2>&1
        # shellcheck disable=SC2046
        xdotool mousemove --window "$ventana" $(boton imprime) click 1
        for ((i = 0; i < 3000; i++)); do
            [[ -s $visto/ruta ]] && break
            sleep 0.01
        done
    fi
    wait "$cambiador"
    vivo=$(pgrep -u "$vic" -x ecizep)
    pkill -TERM -u "$vic" -x ecizep 2>/dev/null
    wait "$pid" 2>/dev/null
    [[ -e $pausa/r.leido ]] || falla+=" la ventana no se detuvo tras el renombre;"
    [[ -n $vivo ]] || falla+=" la ventana terminó: $(tail -3 "$trabajo/ventana.out");"
    if [[ ! -s $visto/ruta ]]; then
        falla+=" el visor no recibió nada;"
    else
        [[ $(cat "$visto/ruta") != "$carpeta"/* ]] || falla+=" el visor recibió la ruta compartida;"
        grep -q FALSIFICADO "$visto/copia" && falla+=" el visor mostró el archivo falsificado;"
        grep -q robado "$visto/copia" && falla+=" el visor mostró el archivo del otro usuario;"
        (($(stat -c %s "$visto/copia") < 100000)) || falla+=" la copia del visor es enorme;"
        grep -q 'Configuración del ECI' "$visto/copia" || falla+=" la copia del visor no es el resumen;"
    fi
    if [[ -n $falla ]]; then
        fallar "imprime con ECI.TXT cambiado tras el renombre ($como_cambia):$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}
if [[ -n $ventana_lista ]]; then
    for como_cambia in forjado disperso enlace; do
        visor_cambiado "$como_cambia"
    done
fi

# The export's append ("No") while the other user swaps, as fast as the
# kernel does it, a colleague's sheet under the sheet's name with a second
# name of the victim's private ~/notas.txt (made with the kernel's hard link
# protection off, for this case alone, and put back after): a few appends
# in one window. No byte of the notes reaches the folder, and each append
# adds to the colleague's sheet or refuses the second name.
anexo_en_vaiven() {
    local carpeta=$trabajo/anexo proteccion falla="" ventana pid ronda
    proteccion=$(cat /proc/sys/fs/protected_hardlinks)
    compartir 2775 "$carpeta"
    install -o "$vic" -g "$vic" -m 600 "$semilla" "$casa_v/examen.zep"
    rm -f "$casa_v"/.local/share/ecizep/recuperacion-*
    echo "secreto" >"$casa_v/notas.txt"
    chown "$vic:$vic" "$casa_v/notas.txt"
    chmod 600 "$casa_v/notas.txt"
    como "$att" sh -c "umask 022; printf 'de otro\r\n' >$carpeta/examen-estudiantes.dat"
    echo 0 >/proc/sys/fs/protected_hardlinks
    como "$att" ln "$casa_v/notas.txt" "$carpeta/.notas" 2>/dev/null || ln "$casa_v/notas.txt" "$carpeta/.notas"
    echo "$proteccion" >/proc/sys/fs/protected_hardlinks
    como "$att" python3 -c '
import ctypes, os, sys, time
libc = ctypes.CDLL(None, use_errno=True)
a, b = (os.fsencode(x) for x in sys.argv[1:3])
alto, fin = sys.argv[3], time.time() + 60
while time.time() < fin and not os.path.exists(alto):
    libc.renameat2(-100, a, -100, b, 2)
' "$carpeta/examen-estudiantes.dat" "$carpeta/.notas" "$trabajo/anexo.alto" &
    local atacante=$!
    (cd "$carpeta" && como "$vic" env DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$binario" \
        "$casa_v/examen.zep" >"$trabajo/ventana.out" 2>&1) &
    pid=$!
    textos=""
    ventana=$(buscar_ventana 20 '^Configuración del ECI - ')
    if [[ -z $ventana ]]; then
        falla+=" la ventana no apareció;"
    else
        for ronda in 1 2 3; do
            xdotool windowactivate --sync "$ventana" >/dev/null 2>&1
            # shellcheck disable=SC2046
            xdotool mousemove --window "$ventana" $(boton exporta) click 1
            elegir "Exportar ESTUDIANTES a planilla" "$carpeta/examen-estudiantes.dat" ||
                falla+=" no apareció el selector;"
            cuadros alt+n "Reemplaza"
            elegir "Exportar CORRECTORES a planilla" "" || falla+=" no siguió la planilla de correctores;"
        done
    fi
    touch "$trabajo/anexo.alto"
    wait "$atacante"
    pkill -TERM -u "$vic" -x ecizep 2>/dev/null
    wait "$pid" 2>/dev/null
    local filtrado
    filtrado=$(grep -rl secreto "$carpeta" 2>/dev/null | while read -r f; do
        [[ $(stat -c %i "$f") == $(stat -c %i "$casa_v/notas.txt") ]] || echo "$f"
    done)
    [[ -z $filtrado ]] || falla+=" las notas llegaron a: $filtrado;"
    [[ $(cat "$casa_v/notas.txt") == secreto && $(stat -c %a "$casa_v/notas.txt") == 600 ]] ||
        falla+=" las notas cambiaron;"
    local otras
    otras=$(grep -v -e 'Reemplaza' -e 'agrega este listado al final' \
        -e 'tiene también otro nombre' -e 'quedó como estaba.' -e 'ha sido AGREGADO' -e '^$' \
        <<<"$textos" | head -3)
    [[ -z $otras ]] || falla+=" dijo otra cosa: $otras;"
    grep -q 'de otro' "$carpeta/examen-estudiantes.dat" "$carpeta/.notas" 2>/dev/null ||
        falla+=" la planilla del colega se perdió;"
    echo "compartida: anexo en vaivén: $(grep -c 'tiene también otro nombre' <<<"$textos") negados en 3"
    if [[ -n $falla ]]; then
        fallar "exportar No con la planilla en vaivén con un enlace duro a las notas:$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}
if [[ -n $ventana_lista ]]; then
    anexo_en_vaiven
fi

# Under umask 000 the victim's own folder for records is still its alone.
carpeta=$trabajo/umask
mkdir "$carpeta" && chmod 1777 "$carpeta"
como "$vic" sh -c "umask 000; '$binario' --planillas '$casa_v/examen.zep' --salida '$carpeta'" >/dev/null 2>&1
modo=$(stat -c %a "$casa_v/.local/share/ecizep/pares" 2>/dev/null)
if [[ $modo == 700 && -z $(ls -A "$casa_v/.local/share/ecizep/pares") ]]; then
    aprobadas=$((aprobadas + 1))
else
    fallar "umask 000: la carpeta de registros quedó con modo '$modo' o con restos"
fi

# With no ~/.local at all, every folder the program makes for its data is
# the victim's alone, whatever the umask.
rm -rf "$casa_v/.local"
como "$vic" sh -c "umask 000; '$binario' --planillas '$casa_v/examen.zep' --salida '$carpeta' --reemplazar" >/dev/null 2>&1
modos=$(stat -c '%a' "$casa_v/.local" "$casa_v/.local/share" "$casa_v/.local/share/ecizep" \
    "$casa_v/.local/share/ecizep/pares" 2>&1 | tr '\n' ' ')
if [[ $modos == "700 700 700 700 " ]]; then
    aprobadas=$((aprobadas + 1))
else
    fallar "umask 000 sin ~/.local: las carpetas de datos quedaron con modos $modos"
fi

echo "compartida: $aprobadas passed, $fallidas failed"
[[ $fallidas == 0 ]]
