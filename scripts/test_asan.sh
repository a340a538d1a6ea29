#!/usr/bin/env bash
# The sanitizer run: every test built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and run with leak detection on. Suppressions (tests/sanitizers/) cover only faults
# inside Qt's own libraries and headers; any other report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs="${JOBS:-$(nproc)}"
# -O1 -g1 is the sanitizers' usual level (line numbers in reports) and builds in about a third of
# the time -O2 -g takes; the debug configuration keeps Qt's inline assertions on. The benchmarks
# are left out.
cmake -S . -B build-asan -DTALMERA_ASAN=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build build-asan -j"$jobs"
supp="$PWD/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1"
cd build-asan
ctest --output-on-failure -j"$jobs"
