#!/usr/bin/env bash
# The real program used with the keyboard alone under the Orca screen reader,
# as a blind member of staff uses it: a private Xvfb desktop with openbox, a
# private session bus with the accessibility bus, a speech server of its own
# whose only voice writes every phrase to a file, and Orca speaking through
# it. The keys are typed with xdotool; after each, the words spoken are
# checked: the tab in front after every change of tab, the fields' names
# and their whole values (a password never said in the clear, not even as
# it is typed), each word moving by word and the ends with Home and End in a
# field of every tab (where Qt's own reading froze the window), the window
# still answering after, an empty date (empty, in its order, never its prompt
# spelled out), the group of the corrector's slots, the message of a failed check and the
# outcome of a save. Argument: the ecizep binary. ECIZEP_ORCA_TRAZA=1 prints
# what Orca said after each step.
set -euo pipefail
binario=$(realpath "$1")
aqui=$(cd "$(dirname "$0")" && pwd)
lanzador=/usr/libexec/at-spi-bus-launcher

# Without Orca the test cannot run; in CI that is a failure, not a skip.
falta() {
    echo "no se puede probar con Orca: $1 (scripts/install-deps.sh --escritorio)" >&2
    [[ "${CI:-}" == true ]] && exit 1
    exit 77
}
for programa in Xvfb openbox xdotool dbus-run-session orca speech-dispatcher "$lanzador"; do
    command -v "$programa" >/dev/null || falta "$programa no está instalado"
done
[[ -n $(find /usr/lib -name sd_generic -print -quit 2>/dev/null) ]] ||
    falta "el módulo sd_generic de speech-dispatcher no está instalado"
[[ -n $(find /usr/lib -name spd_libao.so -print -quit 2>/dev/null) ]] ||
    falta "la salida libao de speech-dispatcher no está instalada"

if [[ "${ECIZEP_BUS_PROPIO:-}" != 1 ]]; then
    exec env ECIZEP_BUS_PROPIO=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -av 'fd limit' >&2)
fi

source "$aqui/../../../scripts/escritorio.sh"
iniciar_escritorio
# Orca, started with --replace, ends every other Orca of its user, and
# started without it refuses to run beside one: two runs of this test at
# once (two checkouts on one machine, two jobs of one runner) each lost its
# reader to the other and heard nothing. One run at a time per user, the
# next waiting for the lock; what this test starts does not keep it (a
# process left behind would hold it for the runs after).
exec {cerrojo}>>"${TMPDIR:-/tmp}/ecizep-orca-$(id -u).lock"
flock -w 150 "$cerrojo" || { echo "FALLA: otra prueba con Orca no terminó en 150 s" >&2; exit 1; }
trabajo=$(mktemp -d)
# The editor ends by force: a window that froze would not answer a request
# to end, and the test would wait for it.
editor=
trap 'kill -9 $editor 2>/dev/null; detener_escritorio; rm -rf "$trabajo"' EXIT
mkdir -p "$trabajo"/{casa,run,voz/modules,examenes}
chmod 700 "$trabajo/run"
export HOME=$trabajo/casa XDG_RUNTIME_DIR=$trabajo/run XDG_CONFIG_HOME=$trabajo/casa/.config \
    XDG_DATA_HOME=$trabajo/casa/.local/share XDG_CACHE_HOME=$trabajo/casa/.cache
"$lanzador" --launch-immediately >/dev/null 2>&1 {cerrojo}>&- &
_escritorio_pids+=($!)

# The speech server: one voice, which appends each phrase to a file; libao's
# null device stands for the sound card.
habla=$trabajo/habla.txt
: >"$habla"
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$trabajo/voz/speechd.conf" <<FIN
AddModule "archivo" "sd_generic" "archivo.conf"
DefaultModule archivo
DefaultLanguage "es"
AudioOutputMethod "libao"
FIN
cat >"$trabajo/voz/modules/archivo.conf" <<FIN
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $habla"
AddVoice "es" "male1" "archivo"
GenericLanguage "es" "es" "utf-8"
GenericLanguage "es-ES" "es" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "en-US" "en" "utf-8"
FIN
export SPEECHD_ADDRESS=unix_socket:$trabajo/run/voz.sock
speech-dispatcher -s -t 0 -C "$trabajo/voz" -S "$trabajo/run/voz.sock" -c unix_socket \
    -P "$trabajo/run/voz.pid" -L "$trabajo/run" >"$trabajo/voz.log" 2>&1 {cerrojo}>&- &
_escritorio_pids+=($!)
esperar test -S "$trabajo/run/voz.sock"

orca --replace >"$trabajo/orca.log" 2>&1 {cerrojo}>&- &
orca_pid=$!
_escritorio_pids+=($orca_pid)
# Orca is ready once it has said so.
for _ in $(seq 400); do
    [[ -s "$habla" ]] && break
    kill -0 "$orca_pid" 2>/dev/null || { cat "$trabajo/orca.log" >&2; falta "Orca terminó al empezar"; }
    sleep 0.05
done
[[ -s "$habla" ]] || { cat "$trabajo/orca.log" "$trabajo/voz.log" >&2; falta "Orca no habló al empezar"; }

fallas=0
dicho=0 # the bytes of the speech file already checked

# What Orca has said since the last check, on one line: it speaks a sentence
# at a time, so "estudiante nro. 1" comes in two phrases.
nuevo() { tail -c +$((dicho + 1)) "$habla" | tr '\n' ' ' | tr -s ' '; }

# Waits until Orca has said every text given (up to 30 s, for a loaded
# machine), then moves past what it said. What Orca did not say ends the
# test at once, with what it said and its log: every later step would wait
# in vain.
oir() {
    local faltan texto
    for _ in $(seq 600); do
        faltan=()
        for texto in "$@"; do
            grep -aqF -- "$texto" <<<"$(nuevo)" || faltan+=("$texto")
        done
        [[ ${#faltan[@]} -eq 0 ]] && break
        sleep 0.05
    done
    if [[ ${#faltan[@]} -gt 0 ]]; then
        echo "FALLA: Orca no dijo «${faltan[*]}»; dijo: «$(nuevo)»" >&2
        echo "---- lo que dijo Orca:" >&2
        cat "$habla" >&2
        echo "---- el registro de Orca:" >&2
        tail -n 40 "$trabajo/orca.log" >&2
        exit 1
    fi
    [[ -n "${ECIZEP_ORCA_TRAZA:-}" ]] && echo "oído: $(nuevo)" >&2
    dicho=$(stat -c %s "$habla")
}

# Keys typed, then what Orca must say for them.
teclas() {
    local -a lista=()
    while [[ $# -gt 0 && "$1" != -- ]]; do lista+=("$1"); shift; done
    shift
    xdotool key --delay 80 "${lista[@]}"
    oir "$@"
}

# An exam whose values pass the checks, opened as a double click opens it.
cd "$trabajo/examenes"
# Its first student with accents (the same length in the code page), to be
# said whole as it is.
perl -0777 -pe 's/\x05Lopez/\x0aLuis N\xfa\xf1ez/' "$aqui/../../fuzz/semillas/ejemplo.zep" >examen.zep
LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binario" examen.zep {cerrojo}>&- &
editor=$!
oir 'Configuración del ECI - v0608' 'graba'

# The tab in front, by its access key and by Ctrl+Tab, which puts the focus
# on the page's first field.
teclas alt+s -- 'Estudiantes'
teclas alt+o -- 'Corrector'
teclas ctrl+Tab -- 'Estudiantes' 'estudiante nro. 1' 'Luis Núñez'
# A name with accents, word by word.
teclas End -- 'blank'
teclas ctrl+Left -- 'Núñez'
teclas ctrl+Left -- 'Luis'
teclas ctrl+Right ctrl+Right -- 'Luis' 'Núñez'
teclas Home -- 'L'
# A row's number, on the last tab: its whole value by word, at its end and
# its start.
teclas ctrl+Page_Down -- 'Situaciones' 'preg/situac 1'
teclas Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab -- 'pregunta de preg/situac 1'
teclas End -- 'unselected'
teclas ctrl+Left -- '3'
teclas ctrl+Right -- '3'
teclas Home -- '3'
teclas ctrl+Page_Up -- 'Estudiantes' 'Luis Núñez'
teclas ctrl+Page_Up -- 'Corrector' 'corrector' 'Ana'
teclas ctrl+shift+Tab -- 'ECI' 'id del ECI' 'E1'
# Moving by word, to the end and to the start, where Qt's own reading of a
# field's text never came back and froze the window: each word is said.
teclas End -- 'blank'
teclas ctrl+Left -- 'E1'
teclas ctrl+Right -- 'E1'
teclas Home -- 'E'
teclas Tab -- 'fecha ECI' '12/05/2006'
antes_fecha=$dicho
# Emptied, the date is heard as empty with the order it is written in,
# never its prompt spelled out; typed again, it is heard as it shows. The
# focus goes away and comes back in two steps, each heard: Orca, still
# reading the typing when both keys came, skipped the focus that had
# already gone and, its field the one it had, said nothing of the other.
teclas ctrl+a BackSpace -- 'Selection deleted'
teclas shift+Tab -- 'id del ECI'
teclas Tab -- 'fecha ECI' 'fecha vacía' 'día/mes/año'
if grep -aqiE 'underline|subrayado|_' <<<"$(tail -c +$((antes_fecha + 1)) "$habla")"; then
    echo "FALLA: Orca deletreó la fecha vacía: $(tail -c +$((antes_fecha + 1)) "$habla" | tr '\n' ' ')" >&2
    fallas=$((fallas + 1))
fi
xdotool type --delay 40 '12052006'
teclas shift+Tab -- 'id del ECI'
teclas Tab -- 'fecha ECI' '12/05/2006'
teclas shift+Tab -- 'id del ECI' 'E1'
teclas ctrl+Page_Down -- 'Corrector'
# The corrector's slots, in their group.
teclas Tab Tab Tab Tab -- 'corrector como' 'corrector 1'
# The password field is named, its value never said in the clear: not when
# the focus comes, not as letters are typed, not moving by word, to its end
# or its start.
antes=$dicho
teclas shift+Tab shift+Tab -- 'pwd corrector' 'password text'
teclas End -- 'unselected'
teclas K -- 'black circle'
teclas Q -- 'black circle'
teclas ctrl+Left -- 'black circle characters'
teclas ctrl+Right -- 'black circle characters'
teclas Home -- 'black circle'
teclas End -- 'blank'
teclas BackSpace -- 'black circle'
if tail -c +$((antes + 1)) "$habla" | grep -aqwiE 'clav|c|l|a|v|k|q|z'; then
    echo "FALLA: Orca dijo la clave en claro: $(tail -c +$((antes + 1)) "$habla" | tr '\n' ' ')" >&2
    fallas=$((fallas + 1))
fi

# A save that fails its check: the message, then the field it points to.
# The command buttons come first in the focus order, before the ECI's id.
teclas ctrl+Page_Up -- 'ECI' 'id del ECI'
xdotool key ctrl+a BackSpace # the id left empty
teclas shift+Tab shift+Tab shift+Tab shift+Tab -- 'graba'
teclas space -- 'Configuración del ECI'
xdotool key ctrl+a
# Lower case: xdotool's shift for a capital can outlast the typing.
xdotool type --delay 20 'nuevo'
teclas Return -- 'Id del ECI, inválido!'
teclas Return -- 'id del ECI'
xdotool type --delay 20 'e2'
oir '2'

# The save that works, through the chooser, which offers the name given: its
# outcome is spoken.
teclas shift+Tab shift+Tab shift+Tab shift+Tab -- 'graba'
teclas space -- 'Configuración del ECI'
teclas Return -- 'Se grabó «nuevo.zep»'
[[ -s "$trabajo/examenes/nuevo.zep" ]] || { echo "FALLA: no se grabó nuevo.zep" >&2; fallas=$((fallas + 1)); }

if [[ $fallas -gt 0 ]]; then
    echo "---- lo que dijo Orca:" >&2
    cat "$habla" >&2
    exit 1
fi
echo "Orca: correcto ($(wc -l <"$habla") frases)"
