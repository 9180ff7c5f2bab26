# Sourced by the scripts that need a desktop: a private Xvfb display with the
# openbox window manager, as users have it, started by `iniciar_escritorio`
# and stopped when the calling script ends. `iniciar_escritorio --sin-gestor`
# leaves the window manager out (start-up timing). Sets DISPLAY and
# QT_QPA_PLATFORM=xcb. `esperar CONDICION...` polls a condition while a test
# drives the desktop.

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
