#!/usr/bin/env bash
# The Windows program, built here with Debian's packages only: installs what
# is missing, builds (or reuses) Qt for Windows (scripts/qt-windows.sh) and
# libzip (scripts/libzip-windows.sh),
# cross-builds ecizep and its tests into ./build-windows, gathers what the
# programs need beside them into build-windows/ecizep (Qt's libraries and
# plugins, the C++ runtime, Qt's Spanish translation) and makes the
# installers build-windows/ecizep-<version>-win64-setup.exe and
# ecizep-<version>-win64.msi (scripts/instaladores-windows.sh), with the
# programs and libraries stripped and their symbols in
# ecizep-<version>-win64-simbolos.tar.xz; with ECIZEP_CERTIFICADO (and
# ECIZEP_CLAVE_CERTIFICADO) the programs and the installers are signed
# (scripts/firmar.sh). Every date in them is the source's
# (scripts/fecha-de-la-fuente.sh): one commit gives the same bytes.
#
#   bash scripts/windows.sh                build and package
#   bash scripts/windows.sh --sin-pruebas  the same without the tests
#   bash scripts/windows.sh --probar       build and package, then run the
#                                          tests under Wine (tests/windows/)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --windows
qt=$(bash scripts/qt-windows.sh | tail -n 1)
export ECIZEP_QT_WINDOWS=$qt
libzip=$(bash scripts/libzip-windows.sh | tail -n 1)
export ECIZEP_LIBZIP_WINDOWS=$libzip
SOURCE_DATE_EPOCH=$(bash scripts/fecha-de-la-fuente.sh)
export SOURCE_DATE_EPOCH
con_pruebas=ON
[[ " $* " == *" --sin-pruebas "* ]] && con_pruebas=OFF
cmake --preset windows -DECIZEP_PRUEBAS=$con_pruebas >/dev/null
cmake --build --preset windows --parallel "$(nproc)"

construccion=$PWD/build-windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construccion/CMakeCache.txt")
despliegue=$construccion/ecizep
rm -rf "$despliegue"
mkdir -p "$despliegue/platforms" "$despliegue/styles" "$despliegue/translations"

# Where the libraries a program imports are found: Qt's, libzip's, then the
# compiler's runtime and zlib's. The system's own (KERNEL32 and the like) are
# in none of them.
carpetas=("$qt/bin" "$libzip/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
          /usr/x86_64-w64-mingw32/lib)
buscar() {
    local c
    for c in "${carpetas[@]}"; do
        [[ -f "$c/$1" ]] && { echo "$c/$1"; return 0; }
    done
    return 1
}
# Copies the program or plugin into the folder (under the program folder
# given last, the deployment's by default) and, following its imports, every
# library it needs that is not the system's, into the program folder.
copiar_con_importaciones() {
    local archivo=$1 destino=$2 base=${3:-$despliegue} dll ruta
    cp "$archivo" "$destino/"
    while read -r dll; do
        [[ -f "$base/$dll" ]] && continue
        ruta=$(buscar "$dll") || continue
        copiar_con_importaciones "$ruta" "$base" "$base"
    done < <(x86_64-w64-mingw32-objdump -p "$archivo" | sed -n 's/^\s*DLL Name: //p')
}
copiar_con_importaciones "$construccion/ecizep.exe" "$despliegue"
copiar_con_importaciones "$construccion/ecizep-cli.exe" "$despliegue"
copiar_con_importaciones "$qt/plugins/platforms/qwindows.dll" "$despliegue/platforms"
copiar_con_importaciones "$qt/plugins/platforms/qoffscreen.dll" "$despliegue/platforms"
copiar_con_importaciones "$qt/plugins/styles/qwindowsvistastyle.dll" "$despliegue/styles"
# Qt's own dialogs in Spanish: the translation files do not depend on the
# platform.
cp /usr/share/qt6/translations/qtbase_es.qm "$despliegue/translations/"
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$despliegue/qt.conf"
cp LICENSE "$despliegue/LICENSE.txt"
# The licences of the libraries the book reader brings: libzip's and zlib's.
cp "$libzip/LICENSE-libzip.txt" "$despliegue/"
cp /usr/share/doc/libz-mingw-w64/copyright "$despliegue/LICENSE-zlib.txt"

# Shipped without debug sections; the symbols of every program and library
# go into an archive of their own beside the build, for reading crash
# reports (each stripped file names its symbols file).
simbolos=$construccion/simbolos
rm -rf "$simbolos"
while read -r binario; do
    relativo=${binario#"$despliegue"/}
    mkdir -p "$simbolos/$(dirname "$relativo")"
    x86_64-w64-mingw32-objcopy --only-keep-debug "$binario" "$simbolos/$relativo.debug"
    x86_64-w64-mingw32-strip --strip-unneeded "$binario"
    x86_64-w64-mingw32-objcopy --add-gnu-debuglink="$simbolos/$relativo.debug" "$binario"
done < <(find "$despliegue" -type f \( -name '*.exe' -o -name '*.dll' \) | LC_ALL=C sort)
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
    --mode=go-w,a+rX -C "$simbolos" -cf - . | xz -T1 -9 >"$construccion/ecizep-$version-win64-simbolos.tar.xz"

# Signed when a publisher's certificate is given (scripts/firmar.sh).
if [[ -n "${ECIZEP_CERTIFICADO:-}" ]]; then
    for programa in "$despliegue/ecizep.exe" "$despliegue/ecizep-cli.exe"; do
        bash scripts/firmar.sh "$programa"
    done
fi

# The test programs, beside a copy of the deployment (tests/windows/probar.sh
# runs them there under Wine), with the console program that has the writes'
# fault seam (tests/windows/fallas.sh).
rm -rf "$construccion/pruebas"
if [[ $con_pruebas == ON ]]; then
    pruebas=$construccion/pruebas
    cp -r "$despliegue" "$pruebas"
    for prueba in "$construccion"/tst_*.exe "$construccion"/ecizep-cli-fallas.exe; do
        copiar_con_importaciones "$prueba" "$pruebas" "$pruebas"
    done
    # Qt's offscreen platform reads fonts from its own folder only (lib/fonts
    # under the prefix), not from Windows: the faces the Linux tests use.
    mkdir -p "$pruebas/lib/fonts"
    cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf \
        /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$pruebas/lib/fonts/"
fi

# The installers (signed, when the programs were).
instaladores=$(bash scripts/instaladores-windows.sh "$despliegue" "$version" "$construccion" | tail -n 2)
echo "$instaladores"

if [[ " $* " == *" --probar "* ]]; then
    bash tests/windows/todo.sh "$construccion"
fi
