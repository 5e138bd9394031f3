#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a normal build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer (skip that with --quick).
set -euo pipefail
cd "$(dirname "$0")"

quick=0
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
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

echo "== tests =="
build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "$quick" -eq 0 ]; then
  echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp"
  # -O1 keeps the sanitizers' reports exact while the tests run several times faster than at -O0.
  build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DHUEVILLE_SANITIZE=ON \
    -DHUEVILLE_BENCH=OFF -DHUEVILLE_TOOLS=OFF -DHUEVILLE_HEADER_CHECK=OFF
fi
