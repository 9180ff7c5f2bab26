#!/usr/bin/env bash
# A folder shared by exam staff lets no one in. Two throwaway accounts, a
# victim and another member of the same group, and two shared folders: a
# group folder with the setgid bit (2775) and a sticky one (1777). For each
# thing the other user can plant beside the victim's sheets, under a sheet's
# or the summary's name, or in place of the exam's file, the victim's
# `--planillas` run, with and without --reemplazar, and `--resumen`:
#  - changes nothing outside its exam's own names in that folder, nor the
#    planted file itself: every file of both homes and of the folder, by
#    hash, owner and mode, is as it was (the victim's own data folder aside);
#  - leaves no file of the victim's with a setuid or setgid bit;
#  - never crashes, and ends within 5 s;
#  - when it refuses, says why in Spanish, naming the file and its owner.
# The kernel's link protections are left as the machine has them; a hard
# link they forbid the other user is planted by root instead, as on a
# machine without them. Needs root (useradd, runuser); the accounts go at
# the end. Argument: the ecizep binary. Ends with "N passed, N failed".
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
grupo=ecizep-g$$ vic=ecizep-v$$ att=ecizep-a$$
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

# Every file of a tree: path, owner, group, mode, type, size and, for a
# regular file under 1 MiB, its hash. The victim's own data folder (its
# records) is the program's own.
foto() {
    local raiz
    for raiz in "$@"; do
        find "$raiz" -path "$casa_v/.local/share/ecizep" -prune -o \
            -printf '%p %U %G %m %y %s %l\n' 2>/dev/null | LC_ALL=C sort
        find "$raiz" -path "$casa_v/.local/share/ecizep" -prune -o -type f -size -1024k \
            -exec sha256sum {} + 2>/dev/null | awk '{print $2, $1}' | LC_ALL=C sort
    done
}

aprobadas=0 fallidas=0
fallar() {
    echo "FALLA $*"
    fallidas=$((fallidas + 1))
}

# The exam's own names in the folder, which the victim's run may change.
propios='^(examen-(estudiantes|correctores)\.dat|\.examen-(estudiantes|correctores)\.dat\.ecizep-.*|\.examen-planillas\.ecizep-lock|ECI\.TXT|\.ECI\.TXT\.ecizep-.*)$'

# What the victim runs: `--planillas` (the default) or `--resumen`, on the
# exam in the victim's home, or (`zep=carpeta`) on the exam's file in the
# shared folder itself.
orden=planillas zep=casa
# Whether the victim's own earlier sheets are there when it runs with
# --reemplazar (else the name is free for the other user to take first).
previas=si

# One attack: folder kind, name, how to plant (a function), what the run
# must say when it refuses ("" when it must write), with --reemplazar or not.
probar() {
    local tipo=$1 nombre=$2 plantar=$3 dice=$4 reemplazar=$5
    local carpeta=$trabajo/c-$tipo-$nombre-$reemplazar-$orden
    mkdir "$carpeta"
    if [[ $tipo == 2775 ]]; then
        chgrp "$grupo" "$carpeta"
        chmod 2775 "$carpeta"
    else
        chmod 1777 "$carpeta"
    fi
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
    local inicio fin rc
    inicio=$(date +%s%N)
    como "$vic" timeout 30 "$binario" "${opciones[@]}" >"$trabajo/salida" 2>"$trabajo/errores"
    rc=$?
    fin=$(date +%s%N)
    despues=$(foto "$casa_v" "$casa_a" "$carpeta")
    local falla=""
    [[ $rc == 0 || $rc == 1 ]] || falla+=" salió con $rc;"
    (((fin - inicio) < 5000000000)) || falla+=" tardó $(((fin - inicio) / 1000000)) ms;"
    # Outside the exam's own names nothing changed; the other user's files,
    # wherever they are, are as they were.
    local cambios
    cambios=$(diff <(echo "$antes") <(echo "$despues") | sed -n 's/^[<>] //p' |
        awk '{print $1}' | sort -u | while read -r ruta; do
            local base=${ruta##*/}
            if [[ $ruta == "$carpeta/"* && $base =~ $propios ]] && ! grep -qxF "$base" <<<"$ajenos"; then
                continue
            fi
            echo "$ruta"
        done)
    [[ -z $cambios ]] || falla+=" cambió: $(tr '\n' ' ' <<<"$cambios");"
    local especiales
    especiales=$(find "$carpeta" "$casa_v" -user "$vic" -perm /6000 -printf '%p ' 2>/dev/null)
    [[ -z $especiales ]] || falla+=" archivos del usuario con setuid o setgid: $especiales;"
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
# The same under the summary's name.
resumen_0666() { como "$att" sh -c "umask 000; echo de otro >$1/ECI.TXT"; }
resumen_0000() { como "$att" sh -c "echo de otro >$1/ECI.TXT; chmod 000 $1/ECI.TXT"; }
resumen_enlace() { como "$att" ln -s "$casa_v/.bashrc" "$1/ECI.TXT"; }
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
        probar "$tipo" hoja-carpeta hoja_carpeta "es de «$att»" "$reemplazar"
        probar "$tipo" hoja-enorme hoja_enorme "es de «$att»" "$reemplazar"
        probar "$tipo" hoja-enlace hoja_enlace "es de «$att»" "$reemplazar"
        probar "$tipo" cerrojo-tomado cerrojo_tomado "lo tiene tomado un programa de «$att»" "$reemplazar"
        pkill -u "$att" -x sleep 2>/dev/null
        # Only where the other user may remove the victim's file.
        if [[ $tipo == 2775 ]]; then
            zep=carpeta
            probar "$tipo" zep-enlace zep_enlace "es de «$att»" "$reemplazar"
            zep=casa
        fi
    done
    orden=resumen
    probar "$tipo" resumen-0666 resumen_0666 "es de «$att»" no
    probar "$tipo" resumen-0000 resumen_0000 "es de «$att»" no
    probar "$tipo" resumen-enlace resumen_enlace "es de «$att»" no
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
