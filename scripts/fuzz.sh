#!/usr/bin/env bash
# Builds the fuzz drivers with clang and libFuzzer (build-fuzz) and runs each of them for
# FUZZ_SECONDS seconds (15; 8 on a machine of two cores or fewer) on a copy of its seed corpus,
# nproc targets at a time, so that the committed corpus stays as it is. Fails when any target
# reports a crash, leak, timeout or sanitizer error, printing the reproducer's path and the
# target's log.
# Usage: scripts/fuzz.sh [target...]   (default: every folder of fuzz/corpus)
set -euo pipefail
TREMOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$TREMOR_ROOT/scripts/common.sh"

build="$TREMOR_ROOT/build-fuzz"
# Optimised as libFuzzer recommends (-O1): unoptimised code under the sanitizers runs inputs
# several times slower, and a legitimate input then trips the timeout. The window code is
# configured too (the drivers build none of it), so that the test command builds and tests it
# under the same sanitizers.
CC=clang CXX=clang++ cmake -S "$TREMOR_ROOT" -B "$build" -G Ninja -DTREMOR_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DTREMOR_HEADLESS_ONLY=OFF -DTREMOR_BENCH=OFF -DTREMOR_TEST_SHARDS="${TREMOR_TEST_SHARDS:-0}" -DTREMOR_WERROR=ON >/dev/null
# FUZZ_BUILD_TARGET=all also builds the whole program and every test program, whose tests then
# run under the same sanitizers (the test command does so, so that one sanitized build serves
# both).
cmake --build "$build" --target "${FUZZ_BUILD_TARGET:-fuzz_targets}" --parallel "$(nproc)"
# FUZZ_BUILD_ONLY=1: only build.
[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(cd "$TREMOR_ROOT/fuzz/corpus" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FUZZ_BIN="$build/bin" FUZZ_CORPUS="$TREMOR_ROOT/fuzz/corpus" FUZZ_WORK="$work"
# Two cores run the targets two at a time: 8 seconds each there keeps the whole test command
# within its time on such a machine.
if [ "$(nproc)" -le 2 ]; then
    export FUZZ_SECONDS="${FUZZ_SECONDS:-8}"
else
    export FUZZ_SECONDS="${FUZZ_SECONDS:-15}"
fi
export UBSAN_OPTIONS=print_stacktrace=1

run_target() {
    local t="$1" dir="$FUZZ_WORK/$1"
    mkdir -p "$dir/corpus" "$dir/artifacts"
    cp -r "$FUZZ_CORPUS/$t/." "$dir/corpus/"
    local rc=0
    # A spectrum file is checked again from its start after each merge of coincident frequencies,
    # as the check's rule is, so thousands of coincidences cost time in proportion to their count
    # times the lines (0.3 s optimised for 10 000 lines, but above 10 s under the fuzzer's
    # instrumentation). Inputs are kept to 16 KB (larger seeds are read cut; the unit tests read
    # the large fixtures whole) and an input is a timeout only past 30 s.
    (cd "$dir" && "$FUZZ_BIN/${t}_fuzz" -max_total_time="$FUZZ_SECONDS" -max_len=16384 -rss_limit_mb=2048 -timeout=30 \
        -artifact_prefix="$dir/artifacts/" corpus >"$dir/log" 2>&1) || rc=$?
    echo "$rc" >"$dir/rc"
    echo "fuzz $t: exit $rc, $(find "$dir/corpus" -type f | wc -l) inputs in its corpus"
}
export -f run_target
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_target "$1"' _ {}

failed=0
for t in "${targets[@]}"; do
    rc=$(cat "$FUZZ_WORK/$t/rc" 2>/dev/null || echo missing)
    reproducers=$(find "$FUZZ_WORK/$t/artifacts" -type f 2>/dev/null)
    if [ "$rc" != 0 ] || [ -n "$reproducers" ]; then
        failed=1
        echo "=== fuzz target $t failed (exit $rc)"
        for r in $reproducers; do
            mkdir -p "$build/fuzz-reproducers/$t"
            cp "$r" "$build/fuzz-reproducers/$t/"
            echo "reproducer: $build/fuzz-reproducers/$t/$(basename "$r")"
        done
        cat "$FUZZ_WORK/$t/log" 2>/dev/null || true
    fi
done
exit "$failed"
