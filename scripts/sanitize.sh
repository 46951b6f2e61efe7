#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the whole suite there: any read or write out of bounds, use after free, leak in our code
# or undefined behaviour stops the test that met it. Leaks inside system libraries are
# suppressed, each for the reason given in scripts/leak_suppressions.txt.
#
#     bash scripts/sanitize.sh
set -euo pipefail
BALANCIER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$BALANCIER_ROOT/scripts/dependencies.sh"

balancier_install_dependencies
build="$BALANCIER_ROOT/build-sanitize"
cmake -S "$BALANCIER_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBALANCIER_WERROR=ON \
    -DBALANCIER_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$BALANCIER_ROOT/scripts/leak_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure -j "$(nproc)"
