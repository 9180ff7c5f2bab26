#!/usr/bin/env bash
# Builds libzip, the zip library the book reader uses (src/libros), as a
# Windows DLL with MinGW-w64, from the source package of the Debian libzip
# installed here (with Debian's patches), against Debian's zlib for
# MinGW-w64 (libz-mingw-w64-dev), with none of its optional compressions,
# ciphers or tools: a book needs deflate only, and an encrypted one is
# refused. The source comes through apt (scripts/fuente-debian.sh) and its
# upstream tarball is checked against a known checksum. As Qt for Windows
# (scripts/qt-windows.sh), the result goes into a cache folder outside the
# clone, keyed by the version, the options and the compiler, one build at
# a time per key; it prints that folder. It takes a few seconds.
#
#   ECIZEP_CACHE   the cache's root (default ~/.cache/ecizep)
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-query -W -f='${source:Version}' libzip-dev)
fuente=libzip_${version%-*}.orig.tar.xz
suma=a60473ffdb7b4260c08bfa19c2ccea0438edac11193c3afbbb1f17fbcf6c6132
opciones=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
    -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp
)
compilador=$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)
zlib=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)
clave=$(printf '%s\n' "$version" "$suma" "$compilador" "$zlib" "${opciones[@]}" "$(cat cmake/mingw-w64.cmake)" |
    sha256sum | cut -c1-12)
source scripts/cache-windows.sh
cache_de libzip "$version" "$clave"
bash scripts/fuente-debian.sh libzip "$version" "$trabajo"
echo "$suma  $trabajo/$fuente" | sha256sum -c --quiet
(cd "$trabajo" && dpkg-source --no-check -x "libzip_$version.dsc" fuente >/dev/null)
raiz=$trabajo/fuente
sin_rutas="-ffile-prefix-map=$raiz=libzip -ffile-prefix-map=$trabajo/build=libzip-build"
cmake -S "$raiz" -B "$trabajo/build" -G Ninja \
    -DCMAKE_C_FLAGS="$sin_rutas" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$destino" \
    "${opciones[@]}" >"$trabajo/configurar.log" 2>&1 ||
    { tail -40 "$trabajo/configurar.log" >&2; exit 1; }
cmake --build "$trabajo/build" --parallel 4 >"$trabajo/construir.log" 2>&1 ||
    { tail -40 "$trabajo/construir.log" >&2; exit 1; }
cmake --install "$trabajo/build" >/dev/null
# Its licence, shipped beside the DLL.
cp "$raiz/LICENSE" "$destino/LICENSE-libzip.txt"
touch "$destino/.completo"
rm -rf "$trabajo"
echo "$destino"
