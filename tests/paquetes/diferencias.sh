#!/usr/bin/env bash
# Says where two builds of a package differ, so that a difference is found
# from the log alone: the members of a .deb, a tar archive or an MSI that
# differ (unpacked, recursively), and of a program or library (ELF or PE)
# the sections whose bytes differ.
#
#   bash tests/paquetes/diferencias.sh A B
#
# A and B are two files or two folders. Prints one line per difference,
# "MEMBER: ...", and exits 1 when there is any.
set -uo pipefail
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
hubo=0

decir() {
    echo "  $1"
    hubo=1
}

# The sections of an ELF or PE file whose bytes differ.
secciones() {
    local nombre=$1 a=$2 b=$3 objdump=objdump objcopy=objcopy s lista distintas=""
    if file -b "$a" | grep -q '^PE32'; then
        objdump=x86_64-w64-mingw32-objdump objcopy=x86_64-w64-mingw32-objcopy
    fi
    lista=$({ "$objdump" -h "$a"; "$objdump" -h "$b"; } 2>/dev/null |
        awk '$1 ~ /^[0-9]+$/ {print $2}' | sort -u)
    for s in $lista; do
        rm -f "$trabajo/sa" "$trabajo/sb"
        "$objcopy" --dump-section "$s=$trabajo/sa" "$a" "$trabajo/x" 2>/dev/null
        "$objcopy" --dump-section "$s=$trabajo/sb" "$b" "$trabajo/x" 2>/dev/null
        if [[ ! -f $trabajo/sa || ! -f $trabajo/sb ]]; then
            [[ -f $trabajo/sa || -f $trabajo/sb ]] && distintas+=" $s(solo en uno)"
        elif ! cmp -s "$trabajo/sa" "$trabajo/sb"; then
            distintas+=" $s($(stat -c %s "$trabajo/sa")/$(stat -c %s "$trabajo/sb") bytes)"
        fi
    done
    if [[ -n $distintas ]]; then
        decir "$nombre: secciones distintas:$distintas"
    else
        decir "$nombre: mismas secciones, distinta cabecera o tabla de símbolos"
    fi
}

# Unpacks an archive into a folder; false when it is no archive known here.
desempacar() {
    local archivo=$1 destino=$2
    mkdir -p "$destino"
    case $archivo in
    *.deb)
        dpkg-deb -x "$archivo" "$destino/data" && dpkg-deb -e "$archivo" "$destino/control"
        ;;
    *.tar | *.tar.xz | *.tar.gz) tar -xf "$archivo" -C "$destino" ;;
    *.msi)
        msiextract -C "$destino/archivos" "$archivo" >/dev/null &&
            msidump -t -d "$destino/tablas" "$archivo" >/dev/null 2>&1
        ;;
    *) return 1 ;;
    esac
}

comparar() {
    local nombre=$1 a=$2 b=$3 n
    if [[ -d $a && -d $b ]]; then
        while read -r n; do
            if [[ ! -e $a/$n && ! -L $a/$n ]]; then
                decir "$nombre/$n: solo en la segunda"
            elif [[ ! -e $b/$n && ! -L $b/$n ]]; then
                decir "$nombre/$n: solo en la primera"
            else
                comparar "$nombre/$n" "$a/$n" "$b/$n"
            fi
        done < <({ (cd "$a" && find . -mindepth 1 -maxdepth 1 -printf '%f\n'); \
            (cd "$b" && find . -mindepth 1 -maxdepth 1 -printf '%f\n'); } | LC_ALL=C sort -u)
        return
    fi
    cmp -s "$a" "$b" && return
    local da=$trabajo/$RANDOM$RANDOM db=$trabajo/$RANDOM$RANDOM
    if desempacar "$a" "$da" 2>/dev/null && desempacar "$b" "$db" 2>/dev/null; then
        local antes=$hubo
        hubo=0
        comparar "$nombre" "$da" "$db"
        [[ $hubo == 0 ]] && decir "$nombre: mismo contenido, distinto empaquetado"
        [[ $antes == 1 ]] && hubo=1
        return
    fi
    if file -b "$a" | grep -qE '^(ELF|PE32)'; then
        secciones "$nombre" "$a" "$b"
    else
        decir "$nombre: $(cmp "$a" "$b" 2>&1 | sed 's/^.*differ: //')"
    fi
}

comparar "$(basename "$1")" "$1" "$2"
exit $hubo
