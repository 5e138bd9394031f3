#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a normal build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer (skip that with --quick).
set -euo pipefail
cd "$(dirname "$0")"

# --soak: 1,000 kills in the kill test instead of 50. --fuzz: each fuzz target for 10 million runs
# or an hour, whichever ends first, instead of about 20 seconds.
quick=0
fuzz_seconds=20
fuzz_runs=0
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    --soak) export HUEVILLE_SOAK_RUNS=1000 ;;
    --fuzz) fuzz_seconds=3600; fuzz_runs=10000000 ;;
    *) echo "usage: ./test.sh [--quick] [--soak] [--fuzz]" >&2; exit 2 ;;
  esac
done

./scripts/install-deps
# HUEVILLE_JOBS caps the parallel build and test jobs on a shared machine.
jobs=${HUEVILLE_JOBS:-$(nproc)}

build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DHUEVILLE_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "== formatting =="
./scripts/check-format

# The browser build before the tests, whose browser test loads it: its libraries come from the
# cache outside the clone when their versions were built before.
echo "== the browser build =="
web_start=$SECONDS
HUEVILLE_WEB_SITE="$(HUEVILLE_JOBS=$jobs scripts/build-web)"
export HUEVILLE_WEB_SITE HUEVILLE_REQUIRE_WEB=1
echo "the browser build took $((SECONDS - web_start)) s"

echo "== tests =="
build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Every file's licence (REUSE), and the Debian package made from the build just tested.
echo "== licences and the package =="
if command -v reuse >/dev/null; then
  reuse lint --quiet || { reuse lint; exit 1; }
  echo "reuse lint: every file has its copyright and licence"
else
  echo "reuse is missing (scripts/install-deps installs it): licences not checked"
fi
./scripts/check-package build

if [ "$quick" -eq 0 ]; then
  echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp"
  # -O1 keeps the sanitizers' reports exact while the tests run several times faster than at -O0.
  build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DHUEVILLE_SANITIZE=ON \
    -DHUEVILLE_BENCH=OFF -DHUEVILLE_TOOLS=OFF -DHUEVILLE_HEADER_CHECK=OFF

  # libFuzzer (clang) under AddressSanitizer: the targets of fuzz/, all at once through CTest. A crash
  # fails the run and leaves its input in build-fuzz/fuzz/crashes/NAME/; keep it in
  # fuzz/corpus/NAME/ as a regression input once it is fixed.
  echo "== fuzzing (${fuzz_seconds} s per target) =="
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DHUEVILLE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHUEVILLE_FUZZ=ON \
    -DHUEVILLE_BENCH=OFF -DHUEVILLE_TOOLS=OFF "-DHUEVILLE_FUZZ_SECONDS=$fuzz_seconds" \
    "-DHUEVILLE_FUZZ_RUNS=$fuzz_runs" >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_settings fuzz_json fuzz_image fuzz_script fuzz_progress \
    fuzz_manifest fuzz_catalogue
  (cd build-fuzz && ASAN_OPTIONS=detect_leaks=1 ctest -R '^fuzz_[a-z]+$' --output-on-failure -j "$jobs")
fi
