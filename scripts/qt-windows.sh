#!/usr/bin/env bash
# Builds Qt's base module (Core, Gui, Widgets, Test and the Windows platform
# plugin) for 64-bit Windows with MinGW-w64, without the parts of them the
# program and its tests never use (graphics view, dialogs and widgets it
# shows none of, PDF and rich-text writers, animations of images, the other
# calendars), from the source package of the
# Debian Qt installed here (6.4.2), whose host tools (moc, rcc, uic) it uses;
# the source comes through apt (scripts/fuente-debian.sh) and its upstream
# tarball is checked against a known checksum. The result
# goes into a cache folder outside the clone, keyed by the Qt version, the
# configure options and the compiler version, so later runs on the machine
# reuse it; it prints that folder (and builds one key at a time). Its libraries carry no link time in their
# headers and no build folder in their paths, so that the same source and
# compiler give the same bytes wherever and whenever they are built.
#
#   ECIZEP_CACHE   the cache's root (default ~/.cache/ecizep)
set -euo pipefail
cd "$(dirname "$0")/.."
version=6.4.2
fuente=qt6-base_${version}+dfsg.orig.tar.xz
suma=4f14b89a9463a540fd84a6718b8519a2297119b454ef547721015a9e9019ae9e
opciones=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_icu=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_dial=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_splashscreen=OFF -DFEATURE_wizard=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_fontcombobox=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF -DFEATURE_undoview=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_columnview=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_textbrowser=OFF -DFEATURE_toolbox=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_tablewidget=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_scroller=OFF -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_movie=OFF
    -DFEATURE_systemtrayicon=OFF -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF
    -DFEATURE_undogroup=OFF -DFEATURE_jalalicalendar=OFF -DFEATURE_islamiccivilcalendar=OFF
    -DFEATURE_hijricalendar=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
    -DFEATURE_transposeproxymodel=OFF -DFEATURE_concatenatetablesproxymodel=OFF
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_freetype=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF
    -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp
)
compilador=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
clave=$(printf '%s\n' "$version" "$suma" "$compilador" "${opciones[@]}" "$(cat cmake/mingw-w64.cmake)" |
    sha256sum | cut -c1-12)
source scripts/cache-windows.sh
cache_de qt "$version" "$clave"
if [[ ! -f "$cache/$fuente" ]] || ! echo "$suma  $cache/$fuente" | sha256sum -c --quiet; then
    bash scripts/fuente-debian.sh qt6-base "$(dpkg-query -W -f='${Version}' qt6-base-dev)" "$cache/fuente-qt"
    echo "$suma  $cache/fuente-qt/$fuente" | sha256sum -c --quiet
    mv "$cache/fuente-qt/$fuente" "$cache/$fuente"
    rm -rf "$cache/fuente-qt"
fi
tar -xJf "$cache/$fuente" -C "$trabajo"
raiz=$(find "$trabajo" -mindepth 1 -maxdepth 1 -type d | head -1)
sin_rutas="-ffile-prefix-map=$raiz=qtbase -ffile-prefix-map=$trabajo/build=qtbase-build"
cmake -S "$raiz" -B "$trabajo/build" -G Ninja \
    -DCMAKE_C_FLAGS="$sin_rutas" -DCMAKE_CXX_FLAGS="$sin_rutas" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$destino" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${opciones[@]}" >"$trabajo/configurar.log" 2>&1 ||
    { tail -40 "$trabajo/configurar.log" >&2; exit 1; }
cmake --build "$trabajo/build" --parallel "$(nproc)" >"$trabajo/construir.log" 2>&1 ||
    { tail -40 "$trabajo/construir.log" >&2; exit 1; }
cmake --install "$trabajo/build" >/dev/null
touch "$destino/.completo"
rm -rf "$trabajo"
echo "$destino"
