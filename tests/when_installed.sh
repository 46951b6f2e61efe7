#!/usr/bin/env bash
# Runs a test script, the arguments after "--", where every program named before it is installed.
# Where one is missing it says which and exits with 77, which CTest reports as skipped; the
# reason is in the test's output (ctest -V, or Testing/Temporary/LastTest.log).
set -euo pipefail
missing=()
while (($# > 0)) && [[ $1 != -- ]]; do
    command -v "$1" >/dev/null || missing+=("$1")
    shift
done
shift
if ((${#missing[@]} > 0)); then
    echo "SKIPPED: not installed: ${missing[*]} (bash scripts/test.sh installs what the tests need)"
    exit 77
fi
exec bash "$@"
