#!/usr/bin/env bash
# The installed program as a desktop finds it: a staged install (DESTDIR) and
# the .deb, unpacked. Files where the desktop looks for them, the menu entry
# and the AppStream data valid, and the package depending on the Qt 6
# libraries the binary links. Argument: the build folder.
set -euo pipefail
construccion=$(cd "$1" && pwd)
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
falla() { echo "FALLA: $*" >&2; exit 1; }

revisar_arbol() {
    local raiz=$1
    for f in usr/bin/ecizep \
             usr/share/applications/org.ecizep.Ecizep.desktop \
             usr/share/metainfo/org.ecizep.Ecizep.metainfo.xml \
             usr/share/mime/packages/ecizep.xml \
             usr/share/icons/hicolor/scalable/apps/ecizep.svg \
             usr/share/icons/hicolor/16x16/apps/ecizep.png \
             usr/share/icons/hicolor/48x48/apps/ecizep.png \
             usr/share/icons/hicolor/256x256/apps/ecizep.png; do
        [[ -e "$raiz/$f" ]] || falla "falta $f"
    done
    [[ -x "$raiz/usr/bin/ecizep" ]] || falla "ecizep no es ejecutable"
    desktop-file-validate "$raiz/usr/share/applications/org.ecizep.Ecizep.desktop"
    appstreamcli validate --no-net "$raiz/usr/share/metainfo/org.ecizep.Ecizep.metainfo.xml"
    grep -q 'MimeType=application/x-ecizep;' "$raiz/usr/share/applications/org.ecizep.Ecizep.desktop" ||
        falla "el menú no declara el tipo .zep"
    grep -q 'pattern="\*.zep"' "$raiz/usr/share/mime/packages/ecizep.xml" || falla "sin glob *.zep"
    env -u DISPLAY "$raiz/usr/bin/ecizep" --version | grep -q 'formato de archivo 0608' ||
        falla "--version"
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
dpkg-deb -x "$deb" "$trabajo/deb"
revisar_arbol "$trabajo/deb"
echo "instalación y paquete: correctos"
