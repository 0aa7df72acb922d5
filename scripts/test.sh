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
# run_tests <build dir> [with-killed-save]: every test of the build. The killed-save test, which
# alone takes a minute or more, runs beside the others instead of after them. It runs only in the
# full build: it checks what a killed process leaves on disk, which the sanitizers cannot look
# at (a killed process reports nothing), while its 150 program starts are slow under them; the
# save code itself runs under the sanitizers in the other file tests.
run_tests() {
    local dir="$1" rc=0 pid=
    # The test programs list their tests when ctest first looks at them; done once here, so
    # that the two ctest runs below do not write those lists at the same time.
    (cd "$dir" && ctest -N >/dev/null)
    if [ "${2:-}" = with-killed-save ]; then
        (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R '^KilledSaveTest\.' \
            >"$dir/killed-save-test.log" 2>&1) &
        pid=$!
    fi
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -E '^KilledSaveTest\.') || rc=$?
    if [ -n "$pid" ]; then
        wait "$pid" || rc=1
        cat "$dir/killed-save-test.log"
    fi
    return "$rc"
}

run_tests "$TREMOR_ROOT/build" with-killed-save

configure_and_build "$TREMOR_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug \
    -DTREMOR_SANITIZE=ON -DTREMOR_HEADLESS_ONLY=ON -DTREMOR_BENCH=OFF
# The fuzz drivers build (clang) while the sanitized tests run.
FUZZ_BUILD_ONLY=1 bash "$TREMOR_ROOT/scripts/fuzz.sh" >"$TREMOR_ROOT/build-sanitize/fuzz-build.log" 2>&1 &
fuzz_build=$!
sanitized_rc=0
run_tests "$TREMOR_ROOT/build-sanitize" || sanitized_rc=$?
fuzz_build_rc=0
wait "$fuzz_build" || fuzz_build_rc=$?
if [ "$sanitized_rc" -ne 0 ] || [ "$fuzz_build_rc" -ne 0 ]; then
    [ "$fuzz_build_rc" -ne 0 ] && cat "$TREMOR_ROOT/build-sanitize/fuzz-build.log"
    exit 1
fi

# Every reader under libFuzzer (clang) for about 15 seconds each, on copies of the seed corpus.
bash "$TREMOR_ROOT/scripts/fuzz.sh"
