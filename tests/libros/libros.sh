#!/usr/bin/env bash
# Makes the roster books the tests read, as the spreadsheet saves them: one
# roster (accents, a cell with a comma, an empty row, a number, a date) read
# from the CSV below, saved as .ods, that book saved as .xlsx and as the CSV
# the spreadsheet writes of its sheet. Run it by hand when they must change;
# the books are kept in the repository, so no test needs the spreadsheet.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
bash "$aqui/../../scripts/install-deps.sh" --libros
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
export HOME=$trabajo/casa
cat >"$trabajo/lista.csv" <<'CSV'
Apellido y nombre,Legajo,Ingreso
Álvarez Núñez José,1021,2026-03-02
"Pérez, María Inés",1022,2026-03-02
,,
Zúñiga Güemes Ñandú,1023,2026-03-15
CSV
# Comma-separated, double quotes, UTF-8 (76), from the first row.
cd "$trabajo"
soffice --headless --infilter="CSV:44,34,76,1" --convert-to ods lista.csv >/dev/null
mkdir salida
cp lista.ods salida/
soffice --headless --convert-to xlsx --outdir salida lista.ods >/dev/null
soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir salida lista.ods >/dev/null
cp salida/lista.ods salida/lista.xlsx salida/lista.csv "$aqui/"
ls -l "$aqui"/lista.*
