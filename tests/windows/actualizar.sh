#!/usr/bin/env bash
# Installing over an earlier version, under Wine, for both installers. The
# earlier version is this build's program folder with one file and one
# folder of its own, packaged as the version before this one
# (scripts/instaladores-windows.sh). For each installer: the earlier one,
# then this one over it, silent; then exactly this build's files are
# installed, nothing of the earlier is left, there is one entry in the
# installed programs, at this version, and the .zep type opens the installed
# program; then the removal leaves nothing. Each puts the program folder on
# a PATH once (the user's for NSIS, the machine's for the MSI), where a new
# console finds ecizep-cli, keeps it there once over the earlier version and
# takes it off at the removal, every other entry left as it was. The MSI
# also refuses to go back to the earlier version over this one, and its
# Start-menu entry starts the program in the user's own Documents, for
# another account too; started
# by a double click (no /qn), its last window says it installed and waits.
# Argument: the Windows build folder (scripts/windows.sh).
set -euo pipefail
construccion=$(cd "$1" && pwd)
raiz=$(cd "$(dirname "$0")/../.." && pwd)
falla() { echo "FALLA: $*" >&2; exit 1; }
despliegue=$construccion/ecizep
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construccion/CMakeCache.txt")
nsis=$construccion/ecizep-$version-win64-setup.exe
msi=$construccion/ecizep-$version-win64.msi
[[ -f "$nsis" && -f "$msi" ]] || falla "faltan los instaladores de $version en $construccion"

# Wine gives what it reads in the locale's encoding: the names are Spanish.
export LC_ALL=C.UTF-8
source "$raiz/tests/windows/wine.sh"
iniciar_wine

# The earlier version: X.(Y-1), with a file and a folder this one has not.
anterior_version=${version%.*}.$((${version#*.} - 1))
anterior=$trabajo/anterior
cp -r "$despliegue" "$anterior"
echo "solo de la versión anterior" >"$anterior/antiguo.txt"
mkdir "$anterior/antigua" && echo "también" >"$anterior/antigua/dato.txt"
bash "$raiz/scripts/instaladores-windows.sh" "$anterior" "$anterior_version" "$trabajo" >/dev/null

ruta_unix() { winepath -u "$(wine cmd /c echo "$1" | tr -d '\r')"; }
# What `reg query` prints, which it writes in the console's code page (437
# in Wine's default locale).
consulta() { wine reg query "$@" 2>/dev/null | iconv -f CP437 -t UTF-8 | tr -d '\r'; }
# The value NAME of a registry KEY, its default value without NAME (empty
# when there is none).
valor() {
    local nombre=(/ve)
    [[ -n "${2:-}" ]] && nombre=(/v "$2")
    consulta "$1" "${nombre[@]}" | sed -n 's/^ *[^ ]* *REG_[A-Z_]* *//p' | head -n 1
}
# The entries of the installed programs under KEY whose name is ours, each
# with its version.
entradas() {
    local clave
    consulta "$1" | grep -i '\\Uninstall\\' | while read -r clave; do
        [[ $(valor "$clave" DisplayName) == "Configuración del ECI" ]] &&
            echo "$(valor "$clave" DisplayVersion)"
    done
}
# What is installed in FOLDER is exactly this build's program folder (and
# the extra files named).
solo_esta_version() {
    local carpeta=$1
    shift
    diff <( (cd "$despliegue" && find . -type f; [[ $# -eq 0 ]] || printf './%s\n' "$@") | LC_ALL=C sort) \
         <(cd "$carpeta" && find . -type f | LC_ALL=C sort) ||
        falla "lo instalado en $carpeta no es lo de esta versión"
    (cd "$despliegue" && find . -type f) | while read -r f; do
        cmp -s "$despliegue/$f" "$carpeta/$f" || falla "$f instalado difiere del de esta versión"
    done
}
# The entries of a PATH, one a line, without the empty ones.
entradas_de_ruta() { tr ';' '\n' <<<"$1" | sed '/^$/d'; }
# A new console, in a folder of its own, finds ecizep-cli. (The earlier
# version's program is this build's, so both say this version.)
en_consola_nueva() {
    local dice
    dice=$(wine cmd /c 'cd /d %TEMP% && ecizep-cli --version' 2>&1 | tr -d '\r') || true
    [[ $dice == "ecizep $version "* ]] || falla "una consola nueva no encuentra ecizep-cli en el PATH: $dice"
}
# .zep opens the installed program, under the classes KEY.
tipo_zep() {
    [[ $(valor "$1\\.zep") == ecizep.configuracion ]] || falla "el tipo .zep no es de ecizep ($1)"
    valor "$1\\ecizep.configuracion\\shell\\open\\command" | grep -qiF "$2\\ecizep.exe\" \"%1\"" ||
        falla "el tipo .zep no abre $2\\ecizep.exe: $(valor "$1\\ecizep.configuracion\\shell\\open\\command")"
}

# 1. The NSIS installer, for the user.
usuario='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
otras_entradas='C:\otro programa;%SystemRoot%\otra'
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$otras_entradas" /f >/dev/null
wine "$trabajo/ecizep-$anterior_version-win64-setup.exe" /S
wineserver -w
programas=$(ruta_unix '%LOCALAPPDATA%')/Programs/ecizep
[[ -f "$programas/antiguo.txt" ]] || falla "no se instaló la versión anterior"
con_programa="$otras_entradas;$(winepath -w "$programas")"
[[ $(valor 'HKCU\Environment' Path) == "$con_programa" ]] ||
    falla "el PATH del usuario con la versión anterior: «$(valor 'HKCU\Environment' Path)»"
en_consola_nueva
[[ $(entradas "$usuario") == "$anterior_version" ]] || falla "la versión anterior: $(entradas "$usuario")"
wine "$nsis" /S
wineserver -w
solo_esta_version "$programas" desinstalar.exe
[[ $(entradas "$usuario") == "$version" ]] ||
    falla "entradas tras actualizar con NSIS: $(entradas "$usuario" | tr '\n' ' ')"
tipo_zep 'HKCU\Software\Classes' "$(winepath -w "$programas")"
[[ $(valor 'HKCU\Environment' Path) == "$con_programa" ]] ||
    falla "el PATH del usuario tras actualizar con NSIS: «$(valor 'HKCU\Environment' Path)»"
en_consola_nueva
wine "$programas/ecizep-cli.exe" --version | tr -d '\r' | grep -q "ecizep $version" ||
    falla "ecizep-cli.exe --version tras actualizar con NSIS"
wine "$programas/desinstalar.exe" /S
wineserver -w
[[ ! -e "$programas" ]] || falla "quedó $programas: $(find "$programas")"
[[ -z $(entradas "$usuario") ]] || falla "quedó la entrada de NSIS"
[[ -z $(valor 'HKCU\Software\Classes\.zep') ]] || falla "quedó el tipo .zep del usuario"
[[ $(valor 'HKCU\Environment' Path) == "$otras_entradas" ]] ||
    falla "el PATH del usuario tras desinstalar: «$(valor 'HKCU\Environment' Path)»"
echo "NSIS: actualiza y desinstala limpio"

# 2. The MSI, for the machine.
maquina='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
programas=$(ruta_unix '%ProgramFiles%')/ecizep
menu=$(ruta_unix '%ProgramData%')/Microsoft/Windows/Start\ Menu/Programs
entorno='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
ruta_antes=$(entradas_de_ruta "$(valor "$entorno" PATH)")
# The machine's PATH holds the entries it had, in their order, and the
# program folder's once. (Wine, taking the folder off, leaves its ';', so
# the empty entries are not compared.)
ruta_con_programa() {
    [[ $(entradas_de_ruta "$(valor "$entorno" PATH)") == "$ruta_antes"$'\n'"$(winepath -w "$programas")\\" ]] ||
        falla "el PATH de la máquina $1: «$(valor "$entorno" PATH)»"
}
# The earlier version as a user installs it with a double click: its log
# shows the progress window up while the work is done, then the last one,
# still up (and msiexec with it) once everything is installed, until its
# button is pressed.
registro_msi=$trabajo/msiexec.log
(wine msiexec /i "$(winepath -w "$trabajo/ecizep-$anterior_version-win64.msi")" \
    /l*v "$(winepath -w "$registro_msi")"
    echo $? >"$trabajo/msiexec.rc") &
en_el_registro() { [[ -f "$registro_msi" ]] && grep -q "$1" "$registro_msi"; }
ESPERA_SEGUNDOS=120 esperar en_el_registro '^Action start .*: Fin\.'
grep -q '^Action start .*: Progreso\.' "$registro_msi" || falla "el MSI no mostró su progreso"
fin=$(buscar_ventana 20 '^Configuración del ECI$')
[[ -n $fin && ! -e "$trabajo/msiexec.rc" ]] || falla "el MSI terminó sin esperar en su última ventana"
[[ -f "$programas/antigua/dato.txt" && -n $(entradas "$maquina") ]] ||
    falla "el MSI dice que terminó antes de instalar"
xdotool windowactivate --sync "$fin" >/dev/null 2>&1 || true
import -window "$fin" "$construccion/msi.png"
xdotool key --clearmodifiers Return
esperar test -s "$trabajo/msiexec.rc"
[[ $(cat "$trabajo/msiexec.rc") == 0 ]] || falla "msiexec /i de la versión anterior: $(cat "$trabajo/msiexec.rc")"
wineserver -w
ruta_con_programa "con la versión anterior"
en_consola_nueva
wine msiexec /i "$(winepath -w "$msi")" /qn || falla "msiexec /i sobre la versión anterior"
wineserver -w
solo_esta_version "$programas"
[[ $(entradas "$maquina") == "0.0.${version#*.}" ]] ||
    falla "entradas tras actualizar con el MSI: $(entradas "$maquina" | tr '\n' ' ')"
tipo_zep 'HKLM\Software\Classes' "$(winepath -w "$programas")"
ruta_con_programa "tras actualizar"
wine "$programas/ecizep-cli.exe" --version | tr -d '\r' | grep -q "ecizep $version" ||
    falla "ecizep-cli.exe --version tras actualizar con el MSI"
# The Start-menu entry: Wine puts a machine's entries in the installing
# user's menu, Windows in the common one. It starts the installed program,
# with no working folder of its own (one fixed at install time would be the
# installing account's Documents): the program works in the Documents of
# whoever starts it.
acceso=$(find "$menu" "$(ruta_unix '%APPDATA%')/Microsoft/Windows/Start Menu/Programs" \
    -name 'Configuración del ECI.lnk' 2>/dev/null | head -n 1)
[[ -n "$acceso" ]] || falla "no está el acceso del menú Inicio"
strings "$acceso" | grep -qiF "$(winepath -w "$programas")\ecizep.exe" ||
    falla "el acceso del menú no abre el programa instalado"
[[ -z $(msiinfo export "$msi" Shortcut | awk -F'\t' '$1 == "menu" {print $12}') ]] ||
    falla "el acceso del menú fija una carpeta de trabajo"
documentos="$(wine cmd /c echo %USERPROFILE% | tr -d '\r')\Documents"
{ strings "$acceso"; strings -el "$acceso"; } | grep -qiF "$documentos" &&
    falla "el acceso del menú empieza en $documentos, la del usuario que instaló"
# Started by another account of the machine, the program works in that
# account's Documents. Wine keeps one registry for a prefix and refuses a
# prefix another Unix account owns, so the other account is another profile
# of this prefix: a name and a home of its own (C:\users\ecizep-otra, with
# its own Documents), the registry shared. Wine's shell, for that profile,
# opens no .lnk ("no Windows program is configured to open this type of
# file"), so the entry's target is started as the shell starts an entry
# with no working folder: in the folder it is started from, here the
# system's. "imprime" (Ctrl+P) leaves ECI.TXT in that account's Documents,
# neither in the system's folder nor in the Documents of the account that
# installed.
otra=ecizep-otra
documentos_de_otra=$WINEPREFIX/drive_c/users/$otra/Documents
mkdir -p "$trabajo/casa-de-otra" "$documentos_de_otra"
cp "$raiz/tests/fuzz/semillas/ejemplo.zep" "$trabajo/ejemplo.zep"
sistema=$WINEPREFIX/drive_c/windows/system32
(cd "$sistema" && USER=$otra LOGNAME=$otra HOME=$trabajo/casa-de-otra \
    wine "$(winepath -w "$programas")\ecizep.exe" "$(winepath -w "$trabajo/ejemplo.zep")" >/dev/null 2>&1 &)
ventana=$(buscar_ventana 90 '^Configuración del ECI - ')
[[ -n $ventana ]] || falla "no apareció la ventana de la otra cuenta"
xdotool windowactivate --sync "$ventana" >/dev/null 2>&1 || true
xdotool key --clearmodifiers ctrl+p
ESPERA_SEGUNDOS=60 esperar test -s "$documentos_de_otra/ECI.TXT"
wineserver -k
wineserver -w 2>/dev/null || true
[[ ! -e "$sistema/ECI.TXT" && ! -e "$(ruta_unix '%USERPROFILE%')/Documents/ECI.TXT" ]] ||
    falla "la otra cuenta también escribió ECI.TXT fuera de sus Documentos"
# Going back to the earlier version over this one is refused, and changes nothing.
wine msiexec /i "$(winepath -w "$trabajo/ecizep-$anterior_version-win64.msi")" /qn &&
    falla "el MSI anterior se instaló sobre esta versión"
wineserver -w
solo_esta_version "$programas"
wine msiexec /x "$(winepath -w "$msi")" /qn || falla "msiexec /x"
wineserver -w
[[ ! -e "$programas" ]] || falla "quedó $programas: $(find "$programas")"
[[ -z $(entradas "$maquina") ]] || falla "quedó la entrada del MSI"
[[ -z $(valor 'HKLM\Software\Classes\.zep') ]] || falla "quedó el tipo .zep de la máquina"
[[ ! -e "$acceso" ]] || falla "quedó el acceso del menú Inicio"
[[ $(entradas_de_ruta "$(valor "$entorno" PATH)") == "$ruta_antes" ]] ||
    falla "el PATH de la máquina tras desinstalar: «$(valor "$entorno" PATH)»"
echo "MSI: instala, actualiza, no vuelve atrás y desinstala limpio"
