#!/usr/bin/env bash
# Builds and runs every test configuration of Hero City; name configurations to run only those.
#
#   bash scripts/test.sh                      all four configurations
#   bash scripts/test.sh clang-tsan format    only these
#
# Each configuration builds in build/<name> inside the clone and prints the time of each stage.
set -euo pipefail

# Suites whose code runs on more than one thread; only these are built and run under ThreadSanitizer.
TSAN_SUITES=(
    test_platform_core_main_thread_queue
    test_backends_ads_simulated_ad_network
    test_ads_ad_manager
)

# Bounds of one fuzz target's run, in seconds and megabytes.
FUZZ_SECONDS=20
FUZZ_INPUT_TIMEOUT=10
FUZZ_RSS_MB=2048

CONFIGS=(gcc-release clang-asan-ubsan clang-tsan format)

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# JOBS may be set to share the machine with other work; CI uses every core.
JOBS="${JOBS:-$(nproc)}"

usage() {
    echo "usage: bash scripts/test.sh [${CONFIGS[*]}]..." >&2
}

now() { echo "${EPOCHREALTIME/,/.}"; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

# Runs one stage of the current configuration with errexit in force, and reports its time.
# Returns the stage's exit status.
stage() {
    local name="$1"
    shift
    local start rc
    start="$(now)"
    echo "---- [$CONFIG] $name"
    set +e
    (
        set -euo pipefail
        "$@"
    )
    rc=$?
    set -e
    local took
    took="$(elapsed "$start" "$(now)")"
    if [[ $rc -eq 0 ]]; then
        echo "---- [$CONFIG] $name: ok, ${took} s"
    else
        echo "---- [$CONFIG] $name: FAILED (exit $rc), ${took} s"
    fi
    return $rc
}

# Test runs write their data and temporaries inside the build folder, never into the user's home.
private_dirs() {
    export XDG_DATA_HOME="$BUILD/run/data"
    export TMPDIR="$BUILD/run/tmp"
    rm -rf "$BUILD/run"
    mkdir -p "$XDG_DATA_HOME" "$TMPDIR"
}

configure() {
    cmake -S "$ROOT" -B "$BUILD" "$@"
}

# Lists the build tree's targets whose names start with the given prefix.
targets_with_prefix() {
    cmake --build "$BUILD" --target help | sed -n "s/^\.\.\. \($1[A-Za-z0-9_]*\).*/\1/p" | sort
}

build_targets() {
    [[ $# -gt 0 ]] || {
        echo "nothing to build"
        return 1
    }
    cmake --build "$BUILD" -j"$JOBS" --target "$@"
}

run_ctest() {
    private_dirs
    ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j"$JOBS"
}

# ---- gcc-release: the release build with warnings as errors, every suite and every benchmark once.

run_benchmarks() {
    private_dirs
    local programs=() failed=() program
    mapfile -t programs < <(find "$BUILD" -maxdepth 1 -type f -name 'bench_*' -perm -u+x | sort)
    if [[ ${#programs[@]} -eq 0 ]]; then
        echo "no bench_* programs were built"
        return 1
    fi
    for program in "${programs[@]}"; do
        echo "== $(basename "$program")"
        # A program that draws in a window gets a virtual display of its own; it fails without one.
        local runner=()
        [[ "$(basename "$program")" == bench_desktop_* ]] &&
            runner=(xvfb-run -a -s "-screen 0 1280x720x24" env SDL_AUDIODRIVER=dummy)
        # A non-zero exit means the program's own check failed (heap allocations in a steady frame).
        if ! "${runner[@]}" "$program" --benchmark_min_time=0.01; then
            failed+=("$(basename "$program")")
        fi
    done
    if [[ ${#failed[@]} -gt 0 ]]; then
        echo "benchmark programs that failed: ${failed[*]}"
        return 1
    fi
}

config_gcc_release() {
    stage configure configure -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
        -DHERO_CITY_WERROR=ON -DHERO_CITY_TESTS=ON -DHERO_CITY_BENCH=ON -DHERO_CITY_FUZZ=OFF -DHERO_CITY_SANITIZE=
    stage build cmake --build "$BUILD" -j"$JOBS"
    stage test run_ctest
    stage bench run_benchmarks
}

# ---- clang-asan-ubsan: AddressSanitizer (with leak checks) and UBSan, every suite, then each fuzz target.

# Debug keeps assertions on; -O1 keeps the sanitized suites fast without losing useful stack traces.
# Test programs build at -O0, which halves their compile time under the sanitizers.
sanitizer_flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" -DCMAKE_CXX_COMPILER=clang++-14
    -DHERO_CITY_WERROR=ON -DHERO_CITY_TESTS=ON -DHERO_CITY_BENCH=OFF -DHERO_CITY_TEST_OPTIMIZE=-O0)

asan_env() {
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
    export LSAN_OPTIONS="print_suppressions=0"
}

build_asan_targets() {
    local targets=()
    mapfile -t targets < <(targets_with_prefix test_; targets_with_prefix fuzz_)
    build_targets "${targets[@]}"
}

run_fuzzers() {
    private_dirs
    local targets=() failed=() target corpus artifacts log
    mapfile -t targets < <(targets_with_prefix fuzz_)
    if [[ ${#targets[@]} -eq 0 ]]; then
        echo "no fuzz_* targets in the build"
        return 1
    fi
    for target in "${targets[@]}"; do
        corpus="$BUILD/fuzz-run/$target/corpus"
        artifacts="$BUILD/fuzz-run/$target/artifacts"
        log="$BUILD/fuzz-run/$target/fuzz.log"
        rm -rf "$BUILD/fuzz-run/$target"
        mkdir -p "$corpus" "$artifacts"
        # The fuzzer adds new inputs to its corpus folder: give it a copy so the repository stays clean.
        if [[ -d "$ROOT/fuzz/corpus/$target" ]]; then
            cp -R "$ROOT/fuzz/corpus/$target/." "$corpus/"
        else
            echo "warning: no seed corpus fuzz/corpus/$target; starting from an empty one"
        fi
        echo "== $target: ${FUZZ_SECONDS} s on $(find "$corpus" -type f | wc -l) seed inputs"
        if (cd "$BUILD/fuzz-run/$target" && "$BUILD/$target" -max_total_time="$FUZZ_SECONDS" \
            -timeout="$FUZZ_INPUT_TIMEOUT" -rss_limit_mb="$FUZZ_RSS_MB" -print_final_stats=1 \
            -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1); then
            grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "$log" || true
        else
            echo "$target FAILED; the end of its log ($log):"
            tail -n 80 "$log"
            ls -l "$artifacts"
            failed+=("$target")
        fi
    done
    if [[ ${#failed[@]} -gt 0 ]]; then
        echo "fuzz targets that failed: ${failed[*]}"
        return 1
    fi
}

config_clang_asan_ubsan() {
    asan_env
    stage configure configure "${sanitizer_flags[@]}" -DHERO_CITY_FUZZ=ON -DHERO_CITY_SANITIZE=address-undefined
    stage build build_asan_targets
    stage test run_ctest
    stage fuzz run_fuzzers
}

# ---- clang-tsan: ThreadSanitizer over the suites that use threads.

run_tsan_suites() {
    private_dirs
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
    local suite failed=() no_aslr=(setarch "$(uname -m)" -R)
    # clang 14's TSan dies on hosts with high mmap randomisation; setarch -R turns randomisation off.
    if ! "${no_aslr[@]}" true 2>/dev/null; then
        echo "warning: setarch -R is not allowed here; running with address randomisation on"
        no_aslr=()
    fi
    for suite in "${TSAN_SUITES[@]}"; do
        echo "== $suite"
        if ! "${no_aslr[@]}" "$BUILD/$suite"; then
            failed+=("$suite")
        fi
    done
    if [[ ${#failed[@]} -gt 0 ]]; then
        echo "suites that failed under ThreadSanitizer: ${failed[*]}"
        return 1
    fi
}

config_clang_tsan() {
    stage configure configure "${sanitizer_flags[@]}" -DHERO_CITY_FUZZ=OFF -DHERO_CITY_SANITIZE=thread
    stage build build_targets "${TSAN_SUITES[@]}"
    stage test run_tsan_suites
}

# ---- format: every tracked source against the repository's .clang-format.

check_format() {
    local files=() file
    while IFS= read -r -d '' file; do
        [[ -f "$ROOT/$file" ]] && files+=("$file")
    done < <(git -C "$ROOT" ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' \
        'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' 'tools/*.cpp')
    if [[ ${#files[@]} -eq 0 ]]; then
        echo "no tracked sources found"
        return 1
    fi
    echo "checking ${#files[@]} files with $(clang-format-14 --version)"
    (cd "$ROOT" && clang-format-14 --style=file --dry-run --Werror "${files[@]}")
}

config_format() {
    stage check check_format
}

# ---- driver

run_config() {
    CONFIG="$1"
    BUILD="$ROOT/build/$CONFIG"
    mkdir -p "$BUILD"
    echo "==== $CONFIG"
    case "$CONFIG" in
        gcc-release) config_gcc_release ;;
        clang-asan-ubsan) config_clang_asan_ubsan ;;
        clang-tsan) config_clang_tsan ;;
        format) config_format ;;
    esac
}

main() {
    local selected=() name known
    for name in "$@"; do
        case "$name" in
            -h | --help)
                usage
                exit 0
                ;;
        esac
        known=0
        for c in "${CONFIGS[@]}"; do [[ "$c" == "$name" ]] && known=1; done
        if [[ $known -eq 0 ]]; then
            echo "test.sh: unknown configuration '$name'" >&2
            usage
            exit 2
        fi
        selected+=("$name")
    done
    [[ ${#selected[@]} -gt 0 ]] || selected=("${CONFIGS[@]}")

    bash "$ROOT/scripts/setup.sh" || {
        echo "test.sh: setup failed" >&2
        exit 1
    }

    local results=() passed=0 failed=0 start rc took
    for name in "${selected[@]}"; do
        start="$(now)"
        # Each configuration runs in its own shell, so a failing stage ends that configuration only.
        set +e
        (
            set -euo pipefail
            run_config "$name"
        )
        rc=$?
        set -e
        took="$(elapsed "$start" "$(now)")"
        if [[ $rc -eq 0 ]]; then
            results+=("$name: passed, ${took} s")
            passed=$((passed + 1))
        else
            results+=("$name: FAILED, ${took} s")
            failed=$((failed + 1))
        fi
    done

    echo "==== summary"
    printf '%s\n' "${results[@]}"
    echo "configurations: $passed passed, $failed failed"
    [[ $failed -eq 0 ]]
}

main "$@"
