#!/usr/bin/env bash
# The two Windows installers of a program folder, into the output folder:
#   ecizep-VERSION-win64-setup.exe  for one user, no administrator rights (NSIS)
#   ecizep-VERSION-win64.msi        for every user of a managed machine (wixl)
# Every date in them is the source's own (SOURCE_DATE_EPOCH, from
# scripts/fecha-de-la-fuente.sh when not set) and every code derives from the
# version and the files, so one program folder always gives the same bytes.
# With ECIZEP_CERTIFICADO both are signed (scripts/firmar.sh). Prints the
# installers' names, the NSIS one first.
#
#   bash scripts/instaladores-windows.sh FOLDER VERSION OUTPUT
set -euo pipefail
despliegue=$(cd "$1" && pwd)
version=$2
mkdir -p "$3"
salida=$(cd "$3" && pwd)
cd "$(dirname "$0")/.."
raiz=$PWD
SOURCE_DATE_EPOCH=$(bash scripts/fecha-de-la-fuente.sh)
export SOURCE_DATE_EPOCH
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT

# Both installers store each file's time; they all get the source's.
find "$despliegue" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# NSIS: the list of each file it installs and removes.
archivos=$trabajo/archivos.nsh
quitar=$trabajo/quitar.nsh
printf '\xef\xbb\xbf' | tee "$archivos" >"$quitar"
(cd "$despliegue" && find . -type d | LC_ALL=C sort) | while read -r d; do
    d=${d#./}
    [[ "$d" == . ]] && d=""
    echo "SetOutPath \"\$INSTDIR${d:+\\${d//\//\\}}\"" >>"$archivos"
    (cd "$despliegue/${d:-.}" && find . -maxdepth 1 -type f | LC_ALL=C sort) | while read -r f; do
        f=${f#./}
        echo "File \"$despliegue/${d:+$d/}$f\"" >>"$archivos"
        echo "Delete \"\$INSTDIR${d:+\\${d//\//\\}}\\$f\"" >>"$quitar"
    done
done
(cd "$despliegue" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r d; do
    d=${d#./}
    echo "RMDir \"\$INSTDIR\\${d//\//\\}\"" >>"$quitar"
done
nsis=$salida/ecizep-$version-win64-setup.exe
makensis -V2 -DVERSION="$version" -DSALIDA="$nsis" -DARCHIVOS="$archivos" \
    -DQUITAR="$quitar" -DICONO="$raiz/data/iconos/ecizep.ico" -DRUTA="$raiz/data/windows/ruta.nsh" \
    data/windows/ecizep.nsi

# The MSI. Windows Installer compares the first three fields of a version,
# the first two up to 255: version X.Y is X.0.Y for it. The product code is
# one per version, the package code one per content; the component codes
# wixl derives from each file's place.
if [[ ! "$version" =~ ^([0-9]+)\.([0-9]+)$ ]]; then
    echo "ecizep: la versión $version no es de la forma X.Y" >&2
    exit 1
fi
version_msi=${BASH_REMATCH[1]}.0.${BASH_REMATCH[2]}
codigo() {
    python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID("02FEE83A-01A5-48AC-A868-0B231CE9F3FF"), sys.argv[1])).upper())' "$1"
}
producto=$(codigo "producto $version_msi")
contenido=$( (cd "$despliegue" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum) | sha256sum)
paquete=$(codigo "paquete $version_msi ${contenido%% *}")

# One component per file, the folders as they are; ecizep.exe, with the
# shortcut and the file type, is in ecizep.wxs itself. wixl reads paths
# relative to where it runs.
ln -s "$despliegue" "$trabajo/programa"
cp data/windows/ecizep.wxs data/iconos/ecizep.ico "$trabajo/"
componentes=$trabajo/componentes.wxi
lista=$trabajo/archivos.wxi
printf '<?xml version="1.0" encoding="utf-8"?>\n<Include>\n' | tee "$lista" >"$componentes"
n=0
carpeta_msi() { # the files of one folder, then its folders, each as a Directory
    local relativo=$1 f d
    while read -r f; do
        f=${f#./}
        [[ -z "$relativo" && "$f" == ecizep.exe ]] && continue
        n=$((n + 1))
        echo "<Component Id=\"c$n\" Guid=\"*\" Win64=\"yes\"><File Id=\"f$n\" Source=\"programa/${relativo:+$relativo/}$f\" KeyPath=\"yes\"/></Component>" >>"$lista"
        echo "<ComponentRef Id=\"c$n\"/>" >>"$componentes"
    done < <(cd "$despliegue/$relativo" && find . -maxdepth 1 -type f | LC_ALL=C sort)
    while read -r d; do
        d=${d#./}
        n=$((n + 1))
        echo "<Directory Id=\"d$n\" Name=\"$d\">" >>"$lista"
        carpeta_msi "${relativo:+$relativo/}$d"
        echo "</Directory>" >>"$lista"
    done < <(cd "$despliegue/$relativo" && find . -mindepth 1 -maxdepth 1 -type d | LC_ALL=C sort)
}
carpeta_msi ""
echo '</Include>' | tee -a "$lista" >>"$componentes"
# wixl writes the time it runs and a random package code into the summary;
# it runs with the clock stopped at the source's time, and msibuild writes
# the package code.
hora=(faketime -f "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
msi=$salida/ecizep-$version-win64.msi
(cd "$trabajo" && TZ=UTC "${hora[@]}" wixl -a x64 -D Version="$version_msi" -D Producto="$producto" \
    -D Icono=ecizep.ico -D Origen=programa -D Archivos=archivos.wxi -D Componentes=componentes.wxi \
    -o "$msi" ecizep.wxs)
# What wixl cannot write (the PATH, the windows of a double click) goes in
# after it, one statement at a time (data/windows/ecizep-msi.sql).
consultas=()
while IFS= read -r consulta; do
    [[ -z "$consulta" || "$consulta" == --* ]] || consultas+=(-q "$consulta")
done <data/windows/ecizep-msi.sql
TZ=UTC "${hora[@]}" msibuild "$msi" "${consultas[@]}"
TZ=UTC "${hora[@]}" msibuild "$msi" -s "Configuración del ECI" ecizep "x64;3082" "{$paquete}"

if [[ -n "${ECIZEP_CERTIFICADO:-}" ]]; then
    bash scripts/firmar.sh "$nsis"
    bash scripts/firmar.sh "$msi"
fi
echo "$nsis"
echo "$msi"
