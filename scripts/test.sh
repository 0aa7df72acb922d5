#!/usr/bin/env bash
# Installs what is missing, builds Tremor-QS and runs every test: first the whole program,
# then the headless libraries again under AddressSanitizer and UndefinedBehaviorSanitizer, then
# every file reader under libFuzzer (scripts/fuzz.sh).
set -euo pipefail
TREMOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$TREMOR_ROOT/scripts/common.sh"

ensure_packages
ensure_comma_locale
jobs=$(nproc)

# Optimised, without debug information: the tests need none and the
# build is markedly shorter.
configure_and_build "$TREMOR_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
(cd "$TREMOR_ROOT/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

configure_and_build "$TREMOR_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug \
    -DTREMOR_SANITIZE=ON -DTREMOR_HEADLESS_ONLY=ON -DTREMOR_BENCH=OFF
(cd "$TREMOR_ROOT/build-sanitize" && ctest --output-on-failure -j "$jobs")

# Every reader under libFuzzer (clang) for about 15 seconds each, on copies of the seed corpus.
bash "$TREMOR_ROOT/scripts/fuzz.sh"
