#!/usr/bin/env bash
# Signs a Windows program or installer in place with Authenticode, through
# osslsigncode: the publisher's certificate and key as a PKCS#12 file named
# by ECIZEP_CERTIFICADO, its password in ECIZEP_CLAVE_CERTIFICADO (may be
# empty), and a timestamp server in ECIZEP_SELLO_DE_TIEMPO when one is to
# be asked (none by default: the build reaches no network).
#
#   ECIZEP_CERTIFICADO=editor.p12 ECIZEP_CLAVE_CERTIFICADO=... bash scripts/firmar.sh ARCHIVO.exe
set -euo pipefail
archivo=$1
: "${ECIZEP_CERTIFICADO:?falta ECIZEP_CERTIFICADO, el certificado PKCS#12 del editor}"
sello=()
[[ -n "${ECIZEP_SELLO_DE_TIEMPO:-}" ]] && sello=(-ts "$ECIZEP_SELLO_DE_TIEMPO")
firmado="$archivo.firmado-$$"
rm -f "$firmado"
trap 'rm -f "$firmado"' EXIT
osslsigncode sign -pkcs12 "$ECIZEP_CERTIFICADO" -readpass <(printf '%s' "${ECIZEP_CLAVE_CERTIFICADO:-}") \
    -n "ecizep" -i "https://ecizep.org/" -h sha256 "${sello[@]}" \
    -in "$archivo" -out "$firmado" >/dev/null
chmod --reference="$archivo" "$firmado"
mv "$firmado" "$archivo"
trap - EXIT
