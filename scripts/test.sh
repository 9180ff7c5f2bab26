#!/usr/bin/env bash
# Installs what is missing, builds and runs every test:
#  1. the whole suite; widget tests run on the offscreen platform, and once
#     more on a private Xvfb display with openbox that each such test starts
#     and stops itself, so no display is needed;
#  2. the whole suite again, built with AddressSanitizer and
#     UndefinedBehaviorSanitizer, leak detection on;
#  3. the fuzzer on the record reader for ECIZEP_FUZZ_SEGUNDOS (180 by default;
#     0 leaves it out);
#  4. every package (scripts/paquetes.sh): the Debian one and the Windows
#     build, with its tests under Wine: the test programs, the signatures,
#     the installers, the same bytes as the Linux build, upgrades over an
#     earlier version and removal (Qt for Windows is built once per machine
#     into a cache outside the clone, in the background from the start);
#  5. the packages again from a second copy of the source in another folder:
#     the same bytes (tests/paquetes/reproducible.sh).
#  ECIZEP_WINDOWS=0 leaves 4 and 5 out.
set -euo pipefail
cd "$(dirname "$0")/.."
windows=${ECIZEP_WINDOWS:-1}
if [[ "$windows" != 0 ]]; then
    bash scripts/install-deps.sh --escritorio --sistemas --fuzz --windows
    # Qt for Windows, on a machine that has not built it yet, builds from the
    # start at the lowest priority: it takes only the time the Linux stages
    # leave idle (their waits, the fuzzer's one core), and the Windows stage
    # waits for it (scripts/qt-windows.sh builds one at a time).
    registro_qt=$(mktemp)
    nice -n 19 setsid bash scripts/qt-windows.sh >"$registro_qt" 2>&1 &
    qt=$!
    trap 'kill -- -"$qt" 2>/dev/null || true; rm -f "$registro_qt"' EXIT
else
    bash scripts/install-deps.sh --escritorio --sistemas --fuzz
fi
cmake --workflow --preset default
bash scripts/test-sanitizado.sh
segundos=${ECIZEP_FUZZ_SEGUNDOS:-180}
if [[ "$segundos" != 0 ]]; then
    bash scripts/fuzz.sh "$segundos"
fi
if [[ "$windows" != 0 ]]; then
    wait "$qt" || { cat "$registro_qt" >&2; exit 1; }
    bash scripts/paquetes.sh --probar
    bash tests/paquetes/reproducible.sh
fi
