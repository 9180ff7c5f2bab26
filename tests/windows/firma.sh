#!/usr/bin/env bash
# The Windows programs and installer as they ship: stripped of debug
# sections (their symbols in the archive beside the build), each program
# with its version details and manifest, and signed as a publisher would
# sign them (scripts/firmar.sh) with a certificate made here for the test,
# the signatures then verified.
# Arguments: the Windows build folder and the installer (the MSI beside it
# is signed and verified too).
set -euo pipefail
construccion=$(cd "$1" && pwd)
instalador=$(realpath "$2")
raiz=$(cd "$(dirname "$0")/../.." && pwd)
falla() { echo "FALLA: $*" >&2; exit 1; }
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
despliegue=$construccion/ecizep
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construccion/CMakeCache.txt")

# No debug section in anything installed; the symbols are kept apart.
while read -r binario; do
    if x86_64-w64-mingw32-objdump -h "$binario" | grep -q '\.debug_'; then
        falla "$binario lleva secciones de depuración"
    fi
done < <(find "$despliegue" -type f \( -name '*.exe' -o -name '*.dll' \))
tar -tJf "$construccion/ecizep-$version-win64-simbolos.tar.xz" >"$trabajo/simbolos.txt"
grep -q 'ecizep.exe.debug$' "$trabajo/simbolos.txt" || falla "faltan los símbolos de ecizep.exe"

# What Explorer shows of each program, and what its manifest asks.
for programa in ecizep ecizep-cli; do
    PYTHONPATH=$raiz/tests/windows python3 - "$despliegue/$programa.exe" "$programa" "$version" <<'PY' || falla "$programa.exe: detalles o manifiesto"
import sys
import detalles_pe
datos = open(sys.argv[1], 'rb').read()
programa, version = sys.argv[2], sys.argv[3]
def valor(clave):
    return detalles_pe.valor(datos, clave)
assert valor('ProductName') == 'ecizep'
assert valor('ProductVersion') == version and valor('FileVersion') == version
assert valor('FileDescription').startswith('Editor de la configuración de un ECI')
assert valor('OriginalFilename') == programa + '.exe'
assert 'MIT' in valor('LegalCopyright')
for marca in (b'asInvoker', b'<longPathAware', b'PerMonitorV2',
              b'{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'):
    assert marca in datos, marca
PY
done

# The setup says whose it is and which version, and asks what the programs ask.
PYTHONPATH=$raiz/tests/windows python3 - "$instalador" "$version" <<'PY' || falla "$(basename "$instalador"): detalles o manifiesto"
import sys
import detalles_pe
datos = open(sys.argv[1], 'rb').read()
version = sys.argv[2]
def valor(clave):
    return detalles_pe.valor(datos, clave)
assert valor('ProductName') == 'ecizep'
assert valor('ProductVersion') == version and valor('FileVersion') == version
assert valor('CompanyName') == 'Los autores de ecizep'
assert valor('FileDescription') == 'Instalador de Configuración del ECI'
assert 'MIT' in valor('LegalCopyright')
for marca in (b'PerMonitorV2', b'longPathAware'):
    assert marca in datos, marca
PY

# Signed with a certificate of the test's own, and verified.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Editor de prueba de ecizep" \
    -keyout "$trabajo/clave.pem" -out "$trabajo/certificado.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$trabajo/clave.pem" -in "$trabajo/certificado.pem" \
    -passout pass:prueba -out "$trabajo/editor.p12"
for archivo in "$despliegue/ecizep.exe" "$despliegue/ecizep-cli.exe" "$instalador" \
               "$construccion/ecizep-$version-win64.msi"; do
    copia=$trabajo/$(basename "$archivo")
    cp "$archivo" "$copia"
    ECIZEP_CERTIFICADO=$trabajo/editor.p12 ECIZEP_CLAVE_CERTIFICADO=prueba \
        bash "$raiz/scripts/firmar.sh" "$copia"
    osslsigncode verify -CAfile "$trabajo/certificado.pem" -in "$copia" >"$trabajo/verificar.txt" 2>&1 ||
        { cat "$trabajo/verificar.txt" >&2; falla "la firma de $(basename "$archivo") no se verifica"; }
    cmp -s "$archivo" "$copia" && falla "$(basename "$archivo") no cambió al firmarlo"
done
echo "firma: correcto"
