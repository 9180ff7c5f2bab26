#!/usr/bin/env bash
# Installs what is missing, builds and runs every test:
#  0. the layout of every C++ file (scripts/formato.sh);
#  1. the whole suite; widget tests run on the offscreen platform, and once
#     more on a private Xvfb display with openbox that each such test starts
#     and stops itself, so no display is needed; the two long file-system
#     tests (label largas) then run in the background until the fuzzer ends;
#  2. the whole suite again, built with AddressSanitizer and
#     UndefinedBehaviorSanitizer, leak detection on;
#  3. the fuzzers (the record read and written, the rosters, the copy of
#     unsaved values, the books) for ECIZEP_FUZZ_SEGUNDOS in all (180 by default, split
#     among them; 0 leaves them out);
#  4. every package (scripts/paquetes.sh): the Debian one (built before Qt
#     for Windows is waited for, since it needs none) and the Windows
#     build, with its tests under Wine (tests/windows/todo.sh): the test
#     programs, the signatures, the installers, the same bytes as the Linux
#     build, upgrades over an earlier version and removal (Qt for Windows is
#     built once per machine into a cache outside the clone, in the
#     background from the start);
#  5. while those tests run, the packages again from a second copy of the
#     source in another folder: the same bytes (tests/paquetes/reproducible.sh).
#  ECIZEP_WINDOWS=0 leaves 4 and 5 out.
set -euo pipefail
cd "$(dirname "$0")/.."
windows=${ECIZEP_WINDOWS:-1}
registro_largas=$(mktemp)
largas=
if [[ "$windows" != 0 ]]; then
    bash scripts/install-deps.sh --escritorio --sistemas --fuzz --windows
    # Qt for Windows, on a machine that has not built it yet, builds from the
    # start beside the Linux stages, in a session of its own (the kernel
    # shares the processors between the two sessions; its low priority counts
    # only inside its own), so that it fills their waits and the fuzzer's
    # idle processor; the Windows stage waits for it (scripts/qt-windows.sh
    # builds one at a time).
    registro_qt=$(mktemp)
    nice -n 19 setsid bash scripts/qt-windows.sh >"$registro_qt" 2>&1 &
    qt=$!
    registro_copia=$(mktemp)
    copia=
    trap 'kill -- -"$qt" ${copia:+-"$copia"} ${largas:+-"$largas"} 2>/dev/null || true; rm -f "$registro_qt" "$registro_copia" "$registro_largas"' EXIT
else
    bash scripts/install-deps.sh --escritorio --sistemas --fuzz
    trap 'kill ${largas:+-- -"$largas"} 2>/dev/null || true; rm -f "$registro_largas"' EXIT
fi
# When each stage ended, for telling where the time goes.
hecho() { echo "ecizep: $1 a los $SECONDS s"; }
hecho "dependencias"
bash scripts/formato.sh
cmake --workflow --preset default
hecho "pruebas"
# The two long file-system tests (the shared folder and the mounted file
# systems, label largas) mostly wait on the disk, other accounts and FUSE:
# they run in a session of their own beside the sanitized suite and the
# fuzzer, whose one process leaves a processor idle.
setsid ctest --preset largas >"$registro_largas" 2>&1 &
largas=$!
bash scripts/test-sanitizado.sh
hecho "pruebas con sanitizadores"
segundos=${ECIZEP_FUZZ_SEGUNDOS:-180}
if [[ "$segundos" != 0 ]]; then
    bash scripts/fuzz.sh "$segundos"
    hecho "fuzzer"
fi
wait "$largas" || { cat "$registro_largas" >&2; exit 1; }
largas=
cat "$registro_largas"
hecho "pruebas largas"
if [[ "$windows" != 0 ]]; then
    # The Debian package needs no Qt for Windows: it builds while Qt may
    # still be building (scripts/paquetes.sh then finds it done).
    bash scripts/deb.sh >/dev/null
    hecho "paquete de Debian"
    wait "$qt" || { cat "$registro_qt" >&2; exit 1; }
    hecho "Qt para Windows"
    bash scripts/paquetes.sh
    hecho "paquetes"
    # The second copy builds while the Windows programs are tested under
    # Wine, which mostly keeps one processor busy.
    setsid bash tests/paquetes/reproducible.sh >"$registro_copia" 2>&1 &
    copia=$!
    bash tests/windows/todo.sh build-windows
    wait "$copia" || { cat "$registro_copia" >&2; exit 1; }
    copia=
    cat "$registro_copia"
    hecho "pruebas en Windows y segunda construcción"
fi
