#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the whole suite there: any read or write out of bounds, use after free, leak in our code
# or undefined behaviour stops the test that met it. Leaks inside system libraries are
# suppressed, each for the reason given in scripts/leak_suppressions.txt.
#
#     bash scripts/sanitize.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/dependencies.sh"

balancier_install_dependencies
balancier_build sanitize
# The sanitizers' options, the leak suppressions among them, come with the test preset.
cd "$BALANCIER_ROOT"
ctest --preset sanitize -j "$(nproc)"
