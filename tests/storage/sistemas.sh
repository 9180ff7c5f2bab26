#!/usr/bin/env bash
# Every folder staff save to. On real file systems mounted through FUSE, a
# FAT image (fusefat), an exFAT one (the FUSE exFAT driver) and an NTFS one
# (ntfs-3g), and on a plain folder where the calls a kernel FAT mount or a
# share refuses are made to fail as they answer (strace):
#  - every write of the command line (--resumen, --planillas, over an
#    earlier pair with --reemplazar) and the window's save write the same
#    bytes as on a Linux folder, and leave nothing beside them;
#  - the fault-injection scenarios of the pair (tests/storage/fallas.sh)
#    end old or new there too: on each image, every call of the pair killed,
#    which leaves what the file system made of the calls before it (an
#    injected error never reaches the file system, and the program's logic
#    at every point is walked in the process by tst_disco); where the calls
#    are made to fail as FAT or a share answers, every call killed and failed
#    with one error in turn.
# Needs root and /dev/fuse to mount the images. Without them it says so, and
# fails in CI (CI=true) instead of passing silently.
# Arguments: the ecizep binary and the tst_comandos test program.
set -uo pipefail
binario=$(realpath "$1")
comandos=$(realpath "$2")
aqui=$(cd "$(dirname "$0")" && pwd)
semilla=$aqui/../fuzz/semillas/ejemplo.zep
sin_fuse() {
    echo "sistemas: $*" >&2
    [[ ${CI:-} == true ]] && exit 1
    exit 77
}
[[ $(id -u) == 0 ]] || sin_fuse "hace falta root para montar las imágenes"
[[ -c /dev/fuse ]] || sin_fuse "no hay /dev/fuse"
for programa in fusefat mount.exfat-fuse ntfs-3g mkfs.vfat mkfs.exfat mkntfs losetup strace; do
    command -v "$programa" >/dev/null || sin_fuse "falta $programa (scripts/install-deps.sh)"
done
trabajo=$(mktemp -d)
lazo=""
desmontar() {
    mountpoint -q "$trabajo/m" && { fusermount -u "$trabajo/m" 2>/dev/null || umount "$trabajo/m"; }
    [[ -n $lazo ]] && losetup -d "$lazo" 2>/dev/null
    lazo=""
}
trap 'desmontar; rm -rf "$trabajo"' EXIT
export LC_ALL=C.UTF-8 XDG_DATA_HOME=$trabajo/datos XDG_RUNTIME_DIR=$trabajo/ejecucion
mkdir -m 700 "$trabajo/ejecucion"
aprobadas=0 fallidas=0
fallar() {
    echo "FALLA $*"
    fallidas=$((fallidas + 1))
}

# The bytes every write gives on a Linux folder.
ref=$trabajo/ref
mkdir -p "$ref"
cp "$semilla" "$ref/ejemplo.zep"
"$binario" --resumen "$ref/ejemplo.zep" && "$binario" --planillas "$ref/ejemplo.zep" ||
    { echo "FALLA: la referencia no se escribió"; exit 1; }

montar() { # kind: mounts a fresh image of that file system at $trabajo/m
    local tipo=$1 imagen=$trabajo/$1.img
    desmontar
    rm -rf "$imagen" "$trabajo/m"
    mkdir "$trabajo/m"
    truncate -s 256M "$imagen"
    case $tipo in
    fat)
        # one request at a time: fusefat is not safe for more
        mkfs.vfat -F 32 "$imagen" >/dev/null && fusefat -s -o rw+ "$imagen" "$trabajo/m" >/dev/null 2>&1
        ;;
    exfat) # the FUSE exFAT driver wants a block device
        mkfs.exfat "$imagen" >/dev/null && lazo=$(losetup -f --show "$imagen") &&
            mount.exfat-fuse "$lazo" "$trabajo/m" >/dev/null 2>&1
        ;;
    ntfs) mkntfs -F -q "$imagen" >/dev/null 2>&1 && ntfs-3g "$imagen" "$trabajo/m" ;;
    esac
    mountpoint -q "$trabajo/m"
}

# Every write into the folder, as on Linux, byte for byte; nothing beside.
escrituras() { # name folder [strace...]
    local nombre=$1 carpeta=$2 f falla=""
    shift 2
    cp "$semilla" "$carpeta/ejemplo.zep"
    "$@" "$binario" --resumen "$carpeta/ejemplo.zep" 2>"$trabajo/errores" || falla+=" --resumen: $(cat "$trabajo/errores");"
    "$@" "$binario" --planillas "$carpeta/ejemplo.zep" 2>"$trabajo/errores" || falla+=" --planillas: $(cat "$trabajo/errores");"
    "$@" "$binario" --planillas "$carpeta/ejemplo.zep" 2>/dev/null && falla+=" --planillas reemplazó sin --reemplazar;"
    printf 'vieja\r' >"$carpeta/ejemplo-correctores.dat"
    "$@" "$binario" --planillas --reemplazar "$carpeta/ejemplo.zep" 2>"$trabajo/errores" ||
        falla+=" --planillas --reemplazar: $(cat "$trabajo/errores");"
    "$@" "$binario" --resumen "$carpeta/ejemplo.zep" 2>"$trabajo/errores" || falla+=" --resumen otra vez: $(cat "$trabajo/errores");"
    for f in ECI.TXT ejemplo-estudiantes.dat ejemplo-correctores.dat; do
        cmp -s "$ref/$f" "$carpeta/$f" || falla+=" $f no tiene los bytes de Linux;"
    done
    # The window's save: a new .zep, then over it.
    ECIZEP_CARPETA_DE_PRUEBA=$carpeta QT_QPA_PLATFORM=offscreen "$@" "$comandos" grabarEnLaCarpetaDada \
        >"$trabajo/ventana.txt" 2>&1 || falla+=" la ventana: $(grep -E '^(FAIL|   )' "$trabajo/ventana.txt" | head -5);"
    local restos
    restos=$(find "$carpeta" -mindepth 1 -name '.*' -printf '%f ')
    [[ -z $restos ]] || falla+=" quedaron: $restos;"
    if [[ -n $falla ]]; then
        fallar "$nombre:$falla"
    else
        aprobadas=$((aprobadas + 1))
    fi
}

# The pair's fault scenarios in the folder; variables of fallas.sh may be
# given before the name.
fallas_del_par() { # [VARIABLE=VALUE...] name folder [FALLAS_FIJO]
    local variables=()
    while [[ $1 == *=* ]]; do
        variables+=("$1")
        shift
    done
    local salida inicio=$SECONDS
    salida=$(env "${variables[@]}" FALLAS_CARPETA="$2" FALLAS_ESCENARIOS=planillas \
        FALLAS_FIJO="${3:-}" timeout 900 bash "$aqui/fallas.sh" "$binario" 2>&1)
    if [[ $? == 0 ]]; then
        aprobadas=$((aprobadas + 1))
        echo "$1: $(tail -n 1 <<<"$salida") en $((SECONDS - inicio)) s"
    else
        fallar "$1: $(grep -E '^FALLA|passed' <<<"$salida" | head -20)"
    fi
}

for tipo in fat exfat ntfs; do
    if ! montar "$tipo"; then
        fallar "$tipo: no se pudo montar la imagen"
        continue
    fi
    escrituras "$tipo" "$trabajo/m"
    if [[ $tipo == fat ]]; then
        # fusefat, the one FAT driver there is for FUSE, spins for ever after
        # some hundreds of errors on one image: on it, the kills one at a time.
        fallas_del_par FALLAS_ACCIONES=matar FALLAS_PARALELO=1 "$tipo (muertes del par)" "$trabajo/m"
    else
        fallas_del_par FALLAS_ACCIONES=matar "$tipo (muertes del par)" "$trabajo/m"
    fi
done
desmontar

# What a kernel FAT mount and many shares answer on a plain folder: no mode
# can be set, no hard link made, no rename that refuses to replace in one
# step; and, as some shares, no locks.
sinfat=$trabajo/como-fat
mkdir "$sinfat"
escrituras "sin modos ni enlaces" "$sinfat" strace -f --seccomp-bpf -qq -o /dev/null \
    -e trace=link,linkat,fchmod,renameat2 -e inject=link,linkat,fchmod:error=EPERM \
    -e inject=renameat2:error=EINVAL
rm -rf "${sinfat:?}"/*
escrituras "sin bloqueos" "$sinfat" strace -f --seccomp-bpf -qq -o /dev/null -e trace=flock -e inject=flock:error=ENOLCK
fallas_del_par FALLAS_ROTAR=1 "sin modos ni enlaces (fallas del par)" "$trabajo" \
    "link:EPERM linkat:EPERM fchmod:EPERM renameat2:EINVAL"
fallas_del_par FALLAS_ROTAR=1 "sin bloqueos (fallas del par)" "$trabajo" "flock:ENOLCK"

echo "sistemas: $aprobadas passed, $fallidas failed"
[[ $fallidas == 0 ]]
