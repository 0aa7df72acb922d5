#!/usr/bin/env bash
# Installs what is missing, builds Tremor-QS and runs every test: first the whole program (and
# the few window tests that need a window manager once more under Xvfb and openbox), then the
# whole program again under AddressSanitizer and UndefinedBehaviorSanitizer (clang, the build of
# scripts/fuzz.sh, the window tests offscreen), then every file reader under libFuzzer in that
# same build.
set -euo pipefail
TREMOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$TREMOR_ROOT/scripts/common.sh"

started=$SECONDS
stage_started=$SECONDS
# stage_done <what>: says how long the stage that ends here took, and the time so far.
stage_done() {
    local now=$SECONDS
    printf '== %s: %d min %02d s (%d min %02d s in all)\n' "$1" $(((now - stage_started) / 60)) $(((now - stage_started) % 60)) \
        $(((now - started) / 60)) $(((now - started) % 60))
    stage_started=$now
}

ensure_packages
ensure_comma_locale
jobs=$(nproc)
# Each test program runs as 8 shards of one process each rather than a process per test: a
# process costs more to start than most tests take (half a second under the sanitizers), and
# that was most of the test stages' time. Which tests share a process is the same on every
# machine.
export TREMOR_TEST_SHARDS=8
stage_done "packages"

# Optimised, without debug information: the tests need none and the build is markedly
# shorter. -O1 rather than -O2: on two cores the build takes a minute and a half less, and the
# tests run as fast (their time goes to starting processes and to the sanitized run). The
# benchmarks are not run here, so they are not built either.
configure_and_build "$TREMOR_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
    -DTREMOR_BENCH=OFF -DTREMOR_TEST_SHARDS="$TREMOR_TEST_SHARDS" -DTREMOR_WERROR=ON
stage_done "full build (GCC)"
# tests_reported <build dir>: the number of tests GoogleTest reported passed and skipped in the
# last ctest run of <build dir>.
tests_reported() {
    awk '/^\[  PASSED  \] [0-9]+ test/ { p += $4 } /^\[  SKIPPED \] [0-9]+ test/ { s += $4 }
        END { printf "GoogleTest: %d tests passed, %d skipped\n", p, s }' "$1/Testing/Temporary/LastTest.log"
}
# run_tests <build dir> [with-killed-save]: every test of the build. The killed-save test, which
# alone takes a minute or more, runs beside the others instead of after them. It runs only in the
# full build: it checks what a killed process leaves on disk, which the sanitizers cannot look
# at (a killed process reports nothing), while its 150 program starts are slow under them; the
# save code itself runs under the sanitizers in the other file tests.
run_tests() {
    local dir="$1" rc=0 pid=
    # The killed-save test runs straight from its program, so that ctest's own log holds the
    # other tests alone.
    if [ "${2:-}" = with-killed-save ]; then
        (cd "$dir" && QT_QPA_PLATFORM=offscreen bin/test_io --gtest_brief=1 --gtest_filter='KilledSaveTest.*' \
            >"$dir/killed-save-test.log" 2>&1) &
        pid=$!
    fi
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -E '^KilledSaveTest\.') || rc=$?
    # ctest counts shards; the tests themselves are counted from what GoogleTest reported.
    tests_reported "$dir"
    if [ -n "$pid" ]; then
        wait "$pid" || rc=1
        cat "$dir/killed-save-test.log"
    fi
    return "$rc"
}

# run_desktop_tests <build dir>: the GUI tests that need a real window manager (their names
# start with "OnTheDesktop"; on the offscreen platform they skip), on an X server of their own
# (Xvfb on a display it picks itself) with openbox. Both are stopped afterwards, also when a
# test fails.
run_desktop_tests() {
    local dir="$1" rc=0 xvfb= wm= display= displayfile
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        display=$(cat "$displayfile")
        [ -n "$display" ] && break
        sleep 0.1
    done
    rm -f "$displayfile"
    if [ -z "$display" ]; then
        echo "Xvfb did not start"
        kill "$xvfb" 2>/dev/null || true
        return 1
    fi
    DISPLAY=":$display" openbox >/dev/null 2>&1 &
    wm=$!
    # openbox is ready once it names itself on the root window.
    for _ in $(seq 100); do
        DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    (cd "$dir" && DISPLAY=":$display" QT_QPA_PLATFORM=xcb bin/test_gui --gtest_brief=1 \
        --gtest_filter='*.OnTheDesktop*') || rc=$?
    kill "$wm" "$xvfb" 2>/dev/null || true
    wait "$wm" "$xvfb" 2>/dev/null || true
    return "$rc"
}

run_tests "$TREMOR_ROOT/build" with-killed-save
stage_done "tests of the full build"
run_desktop_tests "$TREMOR_ROOT/build"
stage_done "desktop tests (Xvfb and openbox)"

# The whole program once more, built a single time with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/fuzz.sh configures build-fuzz; the libraries under the file
# readers carry libFuzzer's coverage hooks as well, the window code does not): every test runs in
# that build, the window tests offscreen, so that a memory fault in a dialog fails as one in a
# reader does; then every file reader runs under libFuzzer for about 15 seconds on copies of the
# seed corpus.
FUZZ_BUILD_ONLY=1 FUZZ_BUILD_TARGET=all bash "$TREMOR_ROOT/scripts/fuzz.sh"
stage_done "sanitized build (clang)"
run_tests "$TREMOR_ROOT/build-fuzz"
stage_done "tests of the sanitized build"
bash "$TREMOR_ROOT/scripts/fuzz.sh"
stage_done "fuzzing"
