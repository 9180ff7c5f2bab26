#!/usr/bin/env bash
# The Windows build under Wine, in a Wine prefix of its own on a private Xvfb
# display with openbox:
#  1. each test program built for Windows, on Qt's offscreen platform (Wine
#     drops every variable that starts with QT_, so it goes as -platform);
#     then every point of every write of the console program (its test
#     build with the writes' fault seam) failed as a full disk and cut short
#     as a kill (tests/windows/fallas.sh);
#  2. the setup's PATH entry added and taken off on a table of PATHs
#     (tests/windows/ruta.nsi); the installer, silent: nothing installed has the fault seam; the
#     program folder is on the user's PATH, after its other entries, and a
#     new console finds ecizep-cli; the installed ecizep-cli.exe answers
#     --version,
#     tells in a console and in a pipe what to type there (ecizep-cli) with
#     every accent right, writes ECI.TXT and the sheets byte for byte as the
#     Linux build does from the same files and keeps its records in the
#     window's data folder; the installed window comes up with a file (a picture of
#     it is left as build-windows/windows.png) and saves it under a new name
#     byte for byte, leaving no key of Qt's settings; the uninstaller,
#     silent, leaves nothing, and the user's PATH as it was.
# Arguments: the Windows build folder, the installer, and the Linux binary to
# compare with (default ./build/src/app/ecizep).
set -euo pipefail
construccion=$(cd "$1" && pwd)
instalador=$(realpath "$2")
raiz=$(cd "$(dirname "$0")/../.." && pwd)
linux=$(realpath "${3:-$raiz/build/src/app/ecizep}")
falla() { echo "FALLA: $*" >&2; exit 1; }

source "$raiz/tests/windows/wine.sh"
iniciar_wine

# 1. The test programs, beside the deployed program so that they find Qt's
# libraries, its plugins and qt.conf (scripts/windows.sh puts them there).
pruebas=$construccion/pruebas
fallidas=()
servidor_persistente
correr() { # exe salida: leaves rc; Wine's and the program's words in salida.err
    local plataforma=()
    case $(basename "$1" .exe) in # the window's tests; the others have no platform to choose
    tst_ventana | tst_accesibilidad | tst_plataforma | tst_comandos | tst_resguardo)
        plataforma=(-platform offscreen) ;;
    esac
    rm -f "$2"
    (cd "$pruebas" && timeout 600 wine "$1" "${plataforma[@]}" -o "$(winepath -w "$2")",txt \
        >/dev/null 2>"$2.err") && rc=0 || rc=$?
}
for exe in "$pruebas"/tst_*.exe; do
    nombre=$(basename "$exe" .exe)
    salida=$trabajo/$nombre.txt
    correr "$exe" "$salida"
    # A program that wrote no word of Qt Test ran none of its tests: Wine
    # failed to start it. Said, and run once more; a test that fails is not.
    if [[ $rc != 0 ]] && ! grep -q '^Totals' "$salida" 2>/dev/null; then
        echo "$nombre: no empezó (salió con $rc: $(head -c 300 "$salida.err" | tr '\n' ' ')); otra vez"
        correr "$exe" "$salida"
    fi
    if [[ $rc == 0 ]]; then
        echo "$nombre: $(grep '^Totals' "$salida")"
    else
        echo "$nombre: FALLA (salió con $rc)"
        grep -E '^(FAIL|   Loc|   Actual|   Expected)' "$salida" 2>/dev/null | head -40 || true
        head -c 600 "$salida.err"
        fallidas+=("$nombre")
    fi
done
detener_servidor
[[ ${#fallidas[@]} -eq 0 ]] || falla "pruebas que fallan en Windows: ${fallidas[*]}"

# Every point of every write of the command line failed and cut short, in
# this prefix (tests/windows/fallas.sh).
ECIZEP_WINE_LISTO=1 bash "$raiz/tests/windows/fallas.sh" "$pruebas" "$linux" |
    tail -n 12 || falla "las escrituras de Windows no resisten las fallas"

# The setup's PATH entry, added and taken off, on a table of PATHs
# (tests/windows/ruta.nsi: a line a case, «MAL» where one went wrong).
makensis -V2 -DSALIDA="$trabajo/ruta.exe" -DRUTA="$raiz/data/windows/ruta.nsh" \
    "$raiz/tests/windows/ruta.nsi" >/dev/null || falla "no se armó la prueba del PATH"
wine "$trabajo/ruta.exe"
wineserver -w
[[ -s "$trabajo/ruta.txt" ]] || falla "la prueba del PATH no escribió nada"
if grep -q '^MAL' "$trabajo/ruta.txt"; then
    falla "el PATH de NSIS: $(grep '^MAL' "$trabajo/ruta.txt" | tr -d '\r')"
fi
echo "NSIS agrega y quita su entrada del PATH: $(grep -c '^bien' "$trabajo/ruta.txt") casos"

# 2. The installer, over a user's PATH that has entries of its own (one
# written with a variable, as Windows keeps it).
ruta_del_usuario() {
    wine reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *Path *REG_[A-Z_]* *//p'
}
otras_entradas='C:\otro programa;%SystemRoot%\otra'
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$otras_entradas" /f >/dev/null
wine "$instalador" /S
wineserver -w
programas=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")/Programs/ecizep
# The program folder is on the user's PATH, after the entries that were
# there, and a new console anywhere finds ecizep-cli.
[[ "$(ruta_del_usuario)" == "$otras_entradas;$(winepath -w "$programas")" ]] ||
    falla "el PATH del usuario tras instalar: «$(ruta_del_usuario)»"
en_otra_carpeta=$(wine cmd /c 'cd /d %TEMP% && ecizep-cli --help' | tr -d '\r')
[[ $en_otra_carpeta == 'Modo de empleo: ecizep-cli [ARCHIVO.zep]'* ]] ||
    falla "una consola nueva no encuentra ecizep-cli: $en_otra_carpeta"
[[ -x "$programas/ecizep-cli.exe" ]] || falla "el instalador no dejó ecizep-cli.exe en $programas"
wine "$programas/ecizep-cli.exe" --version | tr -d '\r' | grep -q 'formato de archivo 0608' ||
    falla "ecizep-cli.exe --version"
# The released programs have no fault seam: no word of it, in ASCII or in
# Windows' UTF-16, in anything installed.
for archivo in "$programas"/*.exe "$programas"/*.dll; do
    ! LC_ALL=C grep -qaP 'ECIZEP_FALLA|E\x00C\x00I\x00Z\x00E\x00P\x00_\x00F\x00A\x00L\x00L\x00A' "$archivo" ||
        falla "$(basename "$archivo") instalado lee ECIZEP_FALLA_*"
done
wine reg query 'HKCU\Software\Classes\.zep' /ve 2>/dev/null | grep -q ecizep.configuracion ||
    falla "el tipo .zep no quedó registrado"
# Add/Remove Programs says who made it and how much it takes.
desinstalar='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ecizep'
wine reg query "$desinstalar" /v Publisher 2>/dev/null | tr -d '\r' | grep -q 'Los autores de ecizep' ||
    falla "la entrada de programas instalados no dice quién lo hizo"
tamano=$(wine reg query "$desinstalar" /v EstimatedSize 2>/dev/null | tr -d '\r' |
    awk '$1 == "EstimatedSize" {print $3}')
[[ $tamano == 0x* ]] && ((tamano > 1000)) ||
    falla "la entrada de programas instalados no dice cuánto ocupa: «$tamano»"

# What the help says to type in a console works there: ecizep-cli.exe, which
# writes to a console through its wide-character call («» and accents right
# whatever the code page; a console here is Wine's on a terminal, made by
# script) and UTF-8 to a pipe.
sin_escapes() { sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' | tr -d '\r'; }
en_consola=$(LANG=C.UTF-8 script -qec "wine '$programas/ecizep-cli.exe' --bogus" /dev/null | sin_escapes) || true
[[ $en_consola == *'opción desconocida'*'«ecizep-cli'*'--help»'* && $en_consola != *'Â'* ]] ||
    falla "la consola de Windows muestra: $en_consola"
en_tubo=$(wine "$programas/ecizep-cli.exe" --bogus 2>&1 | tr -d '\r') && falla "--bogus salió con 0"
[[ $en_tubo == *'Pruebe «ecizep-cli --help» para ver el uso.' ]] || falla "a una tubería: $en_tubo"
sugerido=${en_tubo##*Pruebe «}
sugerido=${sugerido%%»*}
ayuda=$(wine cmd /c "cd /d $(winepath -w "$programas") && $sugerido" | tr -d '\r')
[[ $ayuda == 'Modo de empleo: ecizep-cli [ARCHIVO.zep]'* ]] || falla "«$sugerido» en la consola: $ayuda"

# The same files in, the same bytes out, on both builds.
mkdir -p "$trabajo/linux" "$trabajo/windows"
semillas=("$raiz/tests/fuzz/semillas/ejemplo.zep" "$raiz/tests/fuzz/semillas/codigos-altos.zep")
for zep in "${semillas[@]}"; do
    cp "$zep" "$trabajo/windows/"
    "$linux" --planillas "$zep" --salida "$trabajo/linux" >/dev/null
    (cd "$trabajo/windows" && wine "$programas/ecizep-cli.exe" --planillas "$(basename "$zep")" >/dev/null)
done
"$linux" --resumen "${semillas[1]}" --salida "$trabajo/linux" >/dev/null
(cd "$trabajo/windows" && wine "$programas/ecizep-cli.exe" --resumen codigos-altos.zep >/dev/null)
for f in ECI.TXT ejemplo-estudiantes.dat ejemplo-correctores.dat \
         codigos-altos-estudiantes.dat codigos-altos-correctores.dat; do
    cmp "$trabajo/linux/$f" "$trabajo/windows/$f" || falla "$f difiere entre Linux y Windows"
done
echo "Windows escribe los mismos bytes que Linux"
# A sheet that exists is never replaced without --reemplazar; with it, it is.
(cd "$trabajo/windows" && wine "$programas/ecizep-cli.exe" --planillas ejemplo.zep >/dev/null 2>&1) &&
    falla "--planillas reemplazó planillas sin --reemplazar"
(cd "$trabajo/windows" && wine "$programas/ecizep-cli.exe" --planillas ejemplo.zep --reemplazar \
    >/dev/null) || falla "--planillas --reemplazar"
cmp "$trabajo/linux/ejemplo-estudiantes.dat" "$trabajo/windows/ejemplo-estudiantes.dat" ||
    falla "la planilla reemplazada difiere"
ls -a "$trabajo/windows" | grep -q 'ecizep-' && falla "quedaron temporales: $(ls -a "$trabajo/windows")"

# The window and the command line keep their data in one folder.
datos_locales=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
[[ -d $datos_locales/ecizep/pares ]] || falla "ecizep-cli.exe no guardó sus registros en $datos_locales/ecizep"
[[ ! -e $datos_locales/ecizep-cli ]] || falla "ecizep-cli.exe usó una carpeta de datos propia"

# The same on a FAT stick: an image mounted through FUSE as drive F:, where
# Windows refuses hard links (the pair copies the old sheets instead).
if [[ $(id -u) == 0 && -c /dev/fuse ]] && command -v fusefat >/dev/null; then
    truncate -s 64M "$trabajo/fat.img"
    mkfs.vfat -F 32 "$trabajo/fat.img" >/dev/null
    mkdir "$trabajo/fat"
    fusefat -s -o rw+ "$trabajo/fat.img" "$trabajo/fat" >/dev/null 2>&1 || falla "no se montó la imagen FAT"
    al_terminar='fusermount -u "$trabajo/fat" 2>/dev/null'
    ln -s "$trabajo/fat" "$WINEPREFIX/dosdevices/f:"
    cp "${semillas[0]}" "$trabajo/fat/ejemplo.zep"
    cli() { wine "$programas/ecizep-cli.exe" "$@" >/dev/null 2>"$trabajo/errores.txt"; }
    cli --resumen 'F:\ejemplo.zep' && cli --planillas 'F:\ejemplo.zep' ||
        falla "ecizep-cli.exe en FAT: $(cat "$trabajo/errores.txt")"
    rm "$trabajo/fat/ejemplo-correctores.dat"
    printf 'vieja\r' >"$trabajo/fat/ejemplo-correctores.dat"
    cli --planillas 'F:\ejemplo.zep' --reemplazar || falla "--reemplazar en FAT: $(cat "$trabajo/errores.txt")"
    "$linux" --resumen "${semillas[0]}" --salida "$trabajo/linux" >/dev/null
    for f in ECI.TXT ejemplo-estudiantes.dat ejemplo-correctores.dat; do
        cmp "$trabajo/linux/$f" "$trabajo/fat/$f" || falla "$f en FAT difiere de Linux"
    done
    ls -a "$trabajo/fat" | grep -q 'ecizep-' && falla "quedaron temporales en FAT: $(ls -a "$trabajo/fat")"
    echo "Windows escribe en FAT los mismos bytes que Linux"
else
    echo "windows: sin root ni FUSE no se prueba una memoria FAT"
fi

# The installed window, as a user starts it with a file: its picture, then
# "graba" (Return on the button that has the focus at start) through Windows'
# own save dialog under a new name; the .zep holds the bytes of the file
# loaded, as on Linux.
# The active window has this title.
activa() {
    local w
    w=$(xdotool getactivewindow 2>/dev/null) || return 1
    [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]]
}
(cd "$trabajo/windows" && wine "$programas/ecizep.exe" ejemplo.zep >/dev/null 2>&1 &)
# The window shown, then given the focus as a click would, since the window
# manager may leave a new window of a loaded machine behind: beside a build
# on two processors it was not the active one within 20 s.
ventana=$(buscar_ventana 90 '^Configuración del ECI - v0608$')
[[ -n $ventana ]] || falla "no apareció la ventana"
xdotool windowactivate --sync "$ventana" >/dev/null 2>&1 || true
esperar activa 'Configuración del ECI - v0608'
ventana=$(xdotool getactivewindow)
marco=$(xwininfo -children -id "$ventana" 2>/dev/null | awk '/Parent window id/ {print $4}') || true
import -window "${marco:-$ventana}" "$construccion/windows.png"
xdotool key --clearmodifiers Return
ESPERA_SEGUNDOS=60 esperar activa 'Configuración del ECI' # Windows' own save dialog
xdotool key --clearmodifiers End shift+Home
xdotool type --clearmodifiers --delay 20 'copia'
xdotool key --clearmodifiers Return
esperar test -s "$trabajo/windows/copia.zep"
wineserver -k
wineserver -w 2>/dev/null || true
cmp "$trabajo/windows/copia.zep" "${semillas[0]}" || falla "el .zep grabado en Windows difiere"
[[ $(ls "$datos_locales" | grep -ci ecizep) == 1 ]] ||
    falla "más de una carpeta de datos: $(ls "$datos_locales")"
# The chooser put Qt's settings back as they were: no key of them is left,
# not even an empty one.
wine reg query 'HKCU\Software\QtProject' >/dev/null 2>&1 &&
    falla "el selector dejó HKCU\Software\QtProject: $(wine reg query 'HKCU\Software\QtProject' /s | tr -d '\r')"

# 3. The uninstaller removes exactly what was installed.
wine "$programas/desinstalar.exe" /S
wineserver -w
[[ ! -e "$programas" ]] || falla "quedó $programas: $(find "$programas")"
wine reg query 'HKCU\Software\Classes\.zep' >/dev/null 2>&1 && falla "quedó el tipo .zep"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ecizep' >/dev/null 2>&1 &&
    falla "quedó la entrada de desinstalación"
[[ "$(ruta_del_usuario)" == "$otras_entradas" ]] ||
    falla "el PATH del usuario tras desinstalar: «$(ruta_del_usuario)»"
find "$(winepath -u "$(wine cmd /c echo %USERPROFILE% | tr -d '\r')")" -iname '*Configuraci*ECI*.lnk' | grep -q . &&
    falla "quedó el acceso del menú Inicio"
echo "windows: correcto"
