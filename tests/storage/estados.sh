# shellcheck shell=bash
# What a fault test finds in a folder after a write, shared by the Linux one
# (fallas.sh, also run by sistemas.sh) and the Windows one
# (tests/windows/fallas.sh); sourced. With thousands of points the checks stay
# in the shell: of them, only cmp starts a process.

# The state of one target of FOLDER/out, added to $estados: "anterior" (its
# old bytes, or absent as it was), "nuevo" (the bytes in NEW/TARGET) or "otro".
estado() { # folder target there-before(si|no) new
    local carpeta=$1 t=$2 hay=$3 nuevo=$4 e contenido=""
    if [[ ! -e $carpeta/out/$t && ! -L $carpeta/out/$t ]]; then
        [[ $hay == no ]] && e=anterior || e=otro
    elif cmp -s "$carpeta/out/$t" "$nuevo/$t"; then
        e=nuevo
    else
        e=otro
        if [[ $hay == si ]]; then
            # read stops at the end of the file, which it reports as a failure
            IFS= read -r -d '' contenido <"$carpeta/out/$t" || true
            [[ $contenido == "anterior $t"$'\n' ]] && e=anterior
        fi
    fi
    estados+="$e "
}

# Whether the states of a pair are one old and one new.
mezclado() {
    local -a e
    read -r -a e <<<"$1"
    ((${#e[@]} == 2)) && [[ ${e[0]} != "${e[1]}" ]]
}

# Into $restos, the names in a folder that begin with a dot: what a write
# must never leave behind.
buscar_restos() {
    local f
    restos=""
    for f in "$1"/.*; do
        f=${f##*/}
        [[ $f == . || $f == .. || $f == '.*' ]] || restos+="$f "
    done
}
