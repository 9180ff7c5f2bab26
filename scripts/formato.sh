#!/usr/bin/env bash
# The layout of every C++ file of the project, as Debian's clang-format leaves
# it with .clang-format: names each file it would change and fails.
#   bash scripts/formato.sh             check
#   bash scripts/formato.sh --arreglar  lay every file out so
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t archivos < <(find src tests bench \( -name '*.cpp' -o -name '*.h' \) -type f | LC_ALL=C sort)
if [[ " $* " == *" --arreglar "* ]]; then
    clang-format -i "${archivos[@]}"
    exit 0
fi
mal=()
for archivo in "${archivos[@]}"; do
    clang-format --dry-run --Werror "$archivo" >/dev/null 2>&1 || mal+=("$archivo")
done
if [[ ${#mal[@]} -gt 0 ]]; then
    echo "ecizep: clang-format cambiaría estos archivos (bash scripts/formato.sh --arreglar):" >&2
    printf '  %s\n' "${mal[@]}" >&2
    exit 1
fi
echo "ecizep: los ${#archivos[@]} archivos C++ tienen el formato de clang-format"
