# Sourced by the scripts that need a desktop: a private Xvfb display with the
# openbox window manager, as users have it, started by `iniciar_escritorio`
# and stopped when the calling script ends. `iniciar_escritorio --sin-gestor`
# leaves the window manager out (start-up timing). Sets DISPLAY and
# QT_QPA_PLATFORM=xcb. `esperar CONDICION...` polls a condition while a test
# drives the desktop, `buscar_ventana` waits for a window.

iniciar_escritorio() {
    local fd numero
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
    _escritorio_pids=($!)
    trap 'detener_escritorio' EXIT
    read -r -t 20 -u "$fd" numero
    export DISPLAY=":$numero" QT_QPA_PLATFORM=xcb
    [[ "${1:-}" == --sin-gestor ]] && return 0
    openbox --sm-disable >/dev/null 2>&1 &
    _escritorio_pids+=($!)
    # The window manager is ready once it has announced itself on the root window.
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
}

detener_escritorio() {
    kill "${_escritorio_pids[@]}" "$@" 2>/dev/null || true
    wait 2>/dev/null || true
}

# The first visible window whose name matches the pattern, waited for up to
# N seconds; nothing when none comes. xdotool gives up on an X error when a
# window goes while it looks (a chooser or a drag's source closing), so it
# looks again.
buscar_ventana() { # seconds pattern
    local hasta=$((SECONDS + $1)) w
    while :; do
        w=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1) || true
        [[ -n $w ]] && { echo "$w"; return 0; }
        ((SECONDS < hasta)) || return 0
        sleep 0.05
    done
}

# Polls a condition every 50 ms for up to 20 s (ESPERA_SEGUNDOS, where a
# step may take longer on a loaded machine); says which one was not met and
# fails when it is not.
esperar() {
    for _ in $(seq $((${ESPERA_SEGUNDOS:-20} * 20))); do
        "$@" && return 0
        sleep 0.05
    done
    echo "FALLA: no se cumplió a tiempo: $*" >&2
    exit 1
}
