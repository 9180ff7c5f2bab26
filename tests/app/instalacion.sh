#!/usr/bin/env bash
# The installed program as a desktop finds it: a staged install (DESTDIR) and
# the .deb, unpacked. Files where the desktop looks for them, the menu entry
# and the AppStream data valid, and the package depending on the Qt 6
# libraries the binary links; the command line alone, ecizep-cli, beside the
# window with its manual page and completion, linking no window library, and
# handing the window to the ecizep beside it. Argument: the build folder.
set -euo pipefail
construccion=$(cd "$1" && pwd)
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
falla() { echo "FALLA: $*" >&2; exit 1; }

revisar_arbol() {
    local raiz=$1
    for f in usr/bin/ecizep \
             usr/bin/ecizep-cli \
             usr/share/applications/org.ecizep.Ecizep.desktop \
             usr/share/metainfo/org.ecizep.Ecizep.metainfo.xml \
             usr/share/mime/packages/ecizep.xml \
             usr/share/icons/hicolor/scalable/apps/ecizep.svg \
             usr/share/icons/hicolor/16x16/apps/ecizep.png \
             usr/share/icons/hicolor/48x48/apps/ecizep.png \
             usr/share/icons/hicolor/256x256/apps/ecizep.png \
             usr/share/doc/ecizep/copyright \
             usr/share/doc/ecizep/changelog.gz \
             usr/share/doc/ecizep/manual.md \
             usr/share/man/man1/ecizep.1.gz \
             usr/share/man/man1/ecizep-cli.1.gz \
             usr/share/bash-completion/completions/ecizep \
             usr/share/bash-completion/completions/ecizep-cli; do
        [[ -e "$raiz/$f" ]] || falla "falta $f"
    done
    [[ -x "$raiz/usr/bin/ecizep" ]] || falla "ecizep no es ejecutable"
    [[ -x "$raiz/usr/bin/ecizep-cli" ]] || falla "ecizep-cli no es ejecutable"
    desktop-file-validate "$raiz/usr/share/applications/org.ecizep.Ecizep.desktop"
    appstreamcli validate --no-net "$raiz/usr/share/metainfo/org.ecizep.Ecizep.metainfo.xml"
    grep -q 'MimeType=application/x-ecizep;' "$raiz/usr/share/applications/org.ecizep.Ecizep.desktop" ||
        falla "el menú no declara el tipo .zep"
    grep -q 'pattern="\*.zep"' "$raiz/usr/share/mime/packages/ecizep.xml" || falla "sin glob *.zep"
    env -u DISPLAY "$raiz/usr/bin/ecizep" --version | grep -q 'formato de archivo 0608' ||
        falla "--version"
    grep -q '^StartupWMClass=ecizep$' "$raiz/usr/share/applications/org.ecizep.Ecizep.desktop" ||
        falla "el menú no dice la clase de la ventana"

    # A program in /usr/bin: no search path of its own, relocations bound at
    # start, no compiler tag.
    local dinamica programa
    for programa in ecizep ecizep-cli; do
        dinamica=$(readelf -d "$raiz/usr/bin/$programa")
        grep -qE 'RPATH|RUNPATH' <<<"$dinamica" && falla "$programa trae RUNPATH"
        grep -q 'BIND_NOW' <<<"$dinamica" || falla "$programa no se enlazó con -z now"
        readelf -S "$raiz/usr/bin/$programa" | grep -q '\.comment' && falla "$programa trae .comment"
    done
    # The command line alone links Qt Core and no library of the window's;
    # asked for the window, it starts the ecizep beside it (the loader's log
    # names what it starts), which says there is no desktop.
    dinamica=$(readelf -d "$raiz/usr/bin/ecizep-cli")
    grep -q 'NEEDED.*libQt6Core' <<<"$dinamica" || falla "ecizep-cli no enlaza Qt Core"
    grep -qE 'NEEDED.*(Qt6Gui|Qt6Widgets|Qt6DBus|libX|libxcb|libGL|libEGL)' <<<"$dinamica" &&
        falla "ecizep-cli enlaza una biblioteca de la ventana: $(grep NEEDED <<<"$dinamica")"
    env -u DISPLAY "$raiz/usr/bin/ecizep-cli" --version | grep -q 'formato de archivo 0608' ||
        falla "ecizep-cli --version"
    local cargador
    cargador=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LD_DEBUG=files \
        "$raiz/usr/bin/ecizep-cli" "$trabajo/examen.zep" 2>&1) && falla "una ventana sin escritorio"
    grep -q "transferring control: $raiz/usr/bin/ecizep$" <<<"$cargador" ||
        falla "ecizep-cli no pasó la ventana a ecizep"
    grep -q 'la ventana necesita un escritorio gráfico' <<<"$cargador" ||
        falla "ecizep no dijo que no hay escritorio: $(grep -v '^ *[0-9]*:' <<<"$cargador")"

    # The manual page, in Spanish, as `man ecizep` shows it.
    local manual
    manual=$(MANPATH="$raiz/usr/share/man" MANWIDTH=80 man ecizep 2>&1) || falla "man ecizep: $manual"
    for titulo in NOMBRE SINOPSIS DESCRIPCIÓN ARCHIVOS "VÉASE TAMBIÉN"; do
        grep -q "^$titulo" <<<"$manual" || falla "el manual no tiene $titulo"
    done
    grep -q 'ecizep --planillas ARCHIVO.zep...' <<<"$manual" || falla "el manual no trae el modo de empleo"
    grep -q /usr/share/doc/ecizep/manual.md <<<"$manual" || falla "el manual no remite al manual de uso"
    manual=$(MANPATH="$raiz/usr/share/man" MANWIDTH=80 man ecizep-cli 2>&1) ||
        falla "man ecizep-cli: $manual"
    for titulo in NOMBRE SINOPSIS DESCRIPCIÓN ARCHIVOS "VÉASE TAMBIÉN"; do
        grep -q "^$titulo" <<<"$manual" || falla "el manual de ecizep-cli no tiene $titulo"
    done
    grep -q '^ *ecizep-cli --planillas ARCHIVO.zep...' <<<"$manual" ||
        falla "el manual de ecizep-cli no trae su modo de empleo"
    grep -q /usr/share/doc/ecizep/manual.md <<<"$manual" ||
        falla "el manual de ecizep-cli no remite al manual de uso"

    # Completion in bash: the options, and .zep files and folders.
    local completa=$raiz/usr/share/bash-completion/completions/ecizep
    [[ $(completar "$completa" --re) == $'--reemplazar\n--resumen\n--revisar' ]] ||
        falla "completar opciones: $(completar "$completa" --re)"
    [[ $(completar "$raiz/usr/share/bash-completion/completions/ecizep-cli" --re ecizep-cli) == \
        $'--reemplazar\n--resumen\n--revisar' ]] || falla "completar las opciones de ecizep-cli"
    mkdir -p "$trabajo/c/carpeta" && touch "$trabajo/c/a.zep" "$trabajo/c/B.ZEP" "$trabajo/c/x.txt"
    [[ $(cd "$trabajo/c" && completar "$completa" '') == $'B.ZEP\na.zep\ncarpeta' ]] ||
        falla "completar archivos: $(cd "$trabajo/c" && completar "$completa" '')"
}

# What bash offers for `PROGRAM WORD<Tab>` (PROGRAM ecizep unless a third
# argument names it), through the function the file gives that program, one
# per line, sorted.
completar() {
    bash -c 'source /usr/share/bash-completion/bash_completion
             source "$1"
             COMP_LINE="$3 $2"; COMP_POINT=${#COMP_LINE}
             COMP_WORDS=("$3" "$2"); COMP_CWORD=1
             funcion=$(complete -p "$3" | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
             [[ -n $funcion ]] || exit 1
             "$funcion"
             printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort' _ "$1" "$2" "${3:-ecizep}"
}

DESTDIR="$trabajo/staged" cmake --install "$construccion" --prefix /usr >/dev/null
revisar_arbol "$trabajo/staged"

(cd "$trabajo" && cpack -G DEB --config "$construccion/CPackConfig.cmake" -B "$trabajo/paquete" >/dev/null)
deb=$(ls "$trabajo"/paquete/ecizep_*.deb)
dpkg-deb -I "$deb" > "$trabajo/info"
grep -q '^ Section: education' "$trabajo/info" || falla "sección"
grep -E '^ Depends:' "$trabajo/info" | grep -q 'libqt6widgets6' || falla "no depende de libqt6widgets6"
grep -E '^ Depends:' "$trabajo/info" | grep -q 'libqt6core6' || falla "no depende de libqt6core6"
# Only the package's own files; the desktop's triggers do the rest.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qE 'postinst|prerm|postrm|preinst' &&
    falla "el paquete trae scripts de mantenimiento"
# Debian's own checks: no error and no warning. The one note left,
# hardening-no-fortify-functions, comes from reads and copies whose sizes the
# compiler proves safe, so it calls no checked variant for them.
lintian --fail-on error,warning "$deb" ||
    falla "lintian"
dpkg-deb -x "$deb" "$trabajo/deb"
revisar_arbol "$trabajo/deb"
echo "instalación y paquete: correctos"
