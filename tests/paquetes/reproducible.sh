#!/usr/bin/env bash
# Two builds of one source give the same packages, byte for byte: this
# folder's (scripts/paquetes.sh, made here first if missing) against those
# of a second copy of the same source (its commit, with the changes not yet
# committed), built later in another folder under another umask, time zone
# and locale. The second copy's SHA256SUMS must equal the first's; where a
# package differs, the test says which, and in it which member and, for a
# program, which sections (diferencias.sh).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
falla() { echo "FALLA: $*" >&2; exit 1; }
cd "$raiz"
[[ -f paquetes/SHA256SUMS ]] || bash scripts/paquetes.sh --sin-pruebas >/dev/null
(cd paquetes && sha256sum --quiet -c SHA256SUMS) || falla "los paquetes no son los de SHA256SUMS"

trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
copia=$trabajo/otra/carpeta/ecizep
git clone -q --no-hardlinks "$raiz" "$copia"
git diff --binary HEAD | git -C "$copia" apply --allow-empty
git ls-files -z --others --exclude-standard | xargs -0 -r cp --parents -t "$copia"
(cd "$copia" && umask 002 && TZ=Pacific/Kiritimati LC_ALL=C bash scripts/paquetes.sh --sin-pruebas) \
    >"$trabajo/construir.log" 2>&1 || { tail -40 "$trabajo/construir.log" >&2; falla "la segunda construcción"; }

if ! diff "$raiz/paquetes/SHA256SUMS" "$copia/paquetes/SHA256SUMS"; then
    # What differs, member by member and section by section
    # (diferencias.sh); the Windows installers hold the programs folder, which
    # is compared as it was before packing.
    while read -r _ paquete; do
        cmp -s "$raiz/paquetes/$paquete" "$copia/paquetes/$paquete" && continue
        echo "$paquete difiere:"
        bash "$raiz/tests/paquetes/diferencias.sh" "$raiz/paquetes/$paquete" "$copia/paquetes/$paquete"
        if [[ $paquete == *-setup.exe ]]; then
            bash "$raiz/tests/paquetes/diferencias.sh" "$raiz/build-windows/ecizep" "$copia/build-windows/ecizep"
        fi
    done <"$raiz/paquetes/SHA256SUMS"
    falla "dos construcciones de la misma fuente dan paquetes distintos"
fi
echo "reproducible: $(wc -l <"$raiz/paquetes/SHA256SUMS") paquetes iguales en dos construcciones"
