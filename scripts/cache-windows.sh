# Sourced by the scripts that build a library for Windows once per machine,
# into a cache outside the clone keyed by what the build depends on.
# `cache_de NOMBRE VERSION CLAVE` sets `cache`, `destino`
# ($cache/NOMBRE-VERSION-mingw-CLAVE) and `trabajo`, and holds the key's lock
# for the rest of the script: one build at a time per key, a second run
# (another clone, or the test command's early start) waits for the first and
# then reuses what it built. When that build is complete it prints its folder
# and ends the script; else it leaves an empty `trabajo` to build in.
cache_de() {
    cache=${ECIZEP_CACHE:-$HOME/.cache/ecizep}
    destino=$cache/$1-$2-mingw-$3
    mkdir -p "$cache"
    exec {bloqueo}>"$destino.bloqueo"
    flock "$bloqueo"
    if [[ -f "$destino/.completo" ]]; then
        echo "$destino"
        exit 0
    fi
    trabajo=$cache/trabajo-$1-$3
    rm -rf "$trabajo" "$destino"
    mkdir -p "$trabajo"
}
