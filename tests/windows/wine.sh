# Sourced by the scripts that run the Windows build under Wine: a Wine prefix
# of their own in a fresh folder ($trabajo, with $WINEPREFIX in it), on a
# private Xvfb display with openbox (scripts/escritorio.sh), booted and
# ready. Wine's menu builder is off and every folder a desktop program
# writes to points into $trabajo, so nothing reaches the user's home. The
# prefix, the display and the folder go when the calling script ends; a
# script that needs more at its end sets `al_terminar` to a command.

_raiz_wine=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$_raiz_wine/scripts/escritorio.sh"

# One Wine server for a run of many programs, kept until
# `detener_servidor`: an idle server goes 3 s after its last program, and a
# program that starts just then can end with Wine's own error before it
# does anything. `wineserver -w` waits for no program while it is kept.
servidor_persistente() {
    detener_servidor
    wineserver -p
}
detener_servidor() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

iniciar_wine() {
    iniciar_escritorio
    trabajo=$(mktemp -d)
    export WINEPREFIX=$trabajo/wine WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export XDG_DATA_HOME=$trabajo/xdg/datos XDG_CONFIG_HOME=$trabajo/xdg/config
    export XDG_CACHE_HOME=$trabajo/xdg/cache
    al_terminar=${al_terminar:-:}
    trap 'eval "$al_terminar"; wineserver -k 2>/dev/null || true; detener_escritorio; rm -rf "$trabajo"' EXIT
    wineboot -i >/dev/null 2>&1
    wineserver -w
}
