#!/usr/bin/env bash
# Builds the libFuzzer target on the record reader with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs it for the given seconds (180 by
# default) from the seeds in tests/fuzz/semillas. Any finding stops the run
# with a non-zero exit and leaves the input as crash-* in ./build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-180}
bash scripts/install-deps.sh --fuzz
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$(nproc)"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/semillas/* "$corpus"/
cd build-fuzz
./tests/fuzz/fuzz_registro -max_total_time="$segundos" -dict=../tests/fuzz/registro.dict \
    -print_final_stats=1 "$corpus" 2>&1 | grep -vE '^#[0-9]+' 
