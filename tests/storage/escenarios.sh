# Sourced by the fault tests of the command line's writes, on Linux
# (tests/storage/fallas.sh) and under Wine (tests/windows/fallas.sh), so that
# a write added here is attacked by both: each write a name, its options, its
# targets (in the folder given with --salida) and whether they are there
# before; and how a case's folder is made (needs $semilla, the exam's file).
escenarios=(
    "resumen-nuevo|--resumen|ECI.TXT|no"
    "resumen-sobre-uno|--resumen|ECI.TXT|si"
    "planillas-nuevas|--planillas|x-estudiantes.dat x-correctores.dat|no"
    "planillas-reemplaza|--planillas --reemplazar|x-estudiantes.dat x-correctores.dat|si"
    "planillas-reemplaza-nuevas|--planillas --reemplazar|x-estudiantes.dat x-correctores.dat|no"
)

# A case's folder: the exam's file as x.zep, and in out/ the targets' old
# state.
preparar() { # carpeta objetivos hay
    local carpeta=$1 objetivos=$2 hay=$3 t
    rm -rf "$carpeta"
    mkdir -p "$carpeta/out"
    cp "$semilla" "$carpeta/x.zep"
    if [[ $hay == si ]]; then
        for t in $objetivos; do printf 'anterior %s\n' "$t" >"$carpeta/out/$t"; done
    fi
}
