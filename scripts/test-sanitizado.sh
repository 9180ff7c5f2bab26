#!/usr/bin/env bash
# Builds everything a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer (no recovery) into ./build-san and runs the whole
# test suite there, widget tests on the offscreen platform, with leak
# detection on. Leaks inside the system's own libraries (fontconfig and the
# like, which keep caches for the life of the process) are listed in
# tests/lsan.supp; none of the program's own may appear.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DECIZEP_SANITIZAR=ON
cmake --build build-san --parallel "$(nproc)"
cd build-san
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/../tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -LE escritorio
