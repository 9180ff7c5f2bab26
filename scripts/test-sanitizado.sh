#!/usr/bin/env bash
# Builds everything a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer (no recovery) into ./build-san and runs the whole
# test suite there, widget tests on the offscreen platform, with leak
# detection on (CMake workflow preset "sanitizado"). Leaks inside the system's
# own libraries (fontconfig and the like, which keep caches for the life of
# the process) are listed in tests/lsan.supp; none of the program's own may
# appear. It is compiled at -O1 with line tables only (-g1): the reports still
# name each frame's file and line, and the build takes a quarter less time
# than at -O2 with full debug information.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --workflow --preset sanitizado
