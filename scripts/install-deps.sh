#!/usr/bin/env bash
# Installs the Debian packages ecizep needs to build, test and run, and only
# those that are missing, so a second run costs nothing.
set -euo pipefail

paquetes=(
    cmake ninja-build g++ pkg-config
    # the layout check (scripts/formato.sh)
    clang-format
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxcb1-dev
    # the book reader's zip library
    libzip-dev
    fonts-liberation2 fonts-dejavu-core fontconfig
    # the benchmarks
    libbenchmark-dev
    # the manual page (help2man, in a Spanish locale compiled from the
    # locale sources)
    help2man locales
    # the install and package tests
    desktop-file-utils appstream dpkg-dev file lintian man-db bash-completion
    # the fault-injection test of every write
    strace
    # the shared-folder test's watch of every name a run makes
    inotify-tools
)
# The desktop tests and the screenshots need an X server with a window manager
# and xdotool to type and click as a user, xclip to read what a message box
# copies; the accessibility tests a session
# bus, the accessibility bus and pyatspi, and the Orca screen reader with a
# speech server whose voice writes to a file (libao's null device for sound);
# the screenshots also ImageMagick.
if [[ " $* " == *" --escritorio "* || " $* " == *" --pantallas "* ]]; then
    paquetes+=(xvfb xauth x11-utils openbox xdotool xclip dbus-daemon at-spi2-core python3-pyatspi
               orca speech-dispatcher speech-dispatcher-audio-plugins libao4)
fi
# The writes on other file systems: FAT, exFAT and NTFS images, made and
# mounted through FUSE (tests/storage/sistemas.sh).
if [[ " $* " == *" --sistemas "* ]]; then
    paquetes+=(fusefat exfat-fuse ntfs-3g dosfstools exfatprogs fuse3)
fi
# The fuzzer needs clang with its sanitizer and libFuzzer runtimes.
if [[ " $* " == *" --fuzz "* ]]; then
    paquetes+=(clang libclang-rt-dev)
fi
if [[ " $* " == *" --pantallas "* ]]; then
    paquetes+=(imagemagick)
fi
# A dark desktop palette for the screenshots: the GTK platform theme.
if [[ " $* " == *" --oscuro "* ]]; then
    paquetes+=(qt6-gtk-platformtheme)
fi
# The roster books the tests read are made again with the spreadsheet
# itself, without its window (tests/libros/libros.sh, by hand).
if [[ " $* " == *" --libros "* ]]; then
    paquetes+=(libreoffice-calc-nogui)
fi
# The start-up timing measures CPU time and memory with GNU time.
if [[ " $* " == *" --medir "* ]]; then
    paquetes+=(time)
fi

# The Windows build: the MinGW-w64 cross compiler, Wine to run its tests, NSIS
# and wixl (with msitools' msibuild, run at a fixed time by faketime) for its
# installers, xz for Qt's source (through apt), Debian's zlib for MinGW-w64
# that libzip is built against (scripts/libzip-windows.sh), osslsigncode and
# openssl to sign (and to test signing).
if [[ " $* " == *" --windows "* ]]; then
    paquetes+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
               binutils-mingw-w64-x86-64 wine wine64 nsis xz-utils osslsigncode openssl
               wixl msitools faketime libz-mingw-w64-dev
               xvfb xauth x11-utils openbox xdotool imagemagick)
fi

faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
[[ ${#faltan[@]} -eq 0 ]] && exit 0

echo "Instalando: ${faltan[*]}"
como_root=()
[[ $(id -u) -ne 0 ]] && como_root=(sudo)
"${como_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${como_root[@]}" apt-get install -y --no-install-recommends "${faltan[@]}"
