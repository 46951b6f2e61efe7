#!/usr/bin/env bash
# Installs what is missing for building, running and testing, builds, and runs every test
# headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/dependencies.sh"

balancier_install_dependencies
# The number test checks a French session's comma locale too.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" localedef -i fr_FR -c -f UTF-8 fr_FR.UTF-8 || true
fi
balancier_build
cd "$BALANCIER_ROOT"
ctest --preset default -j "$(nproc)"
