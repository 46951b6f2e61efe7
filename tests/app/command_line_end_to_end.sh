#!/usr/bin/env bash
# Runs the real executable from the command line with no display and no platform plugin to load:
# help, version and results go to standard output with exit code 0, bad arguments to standard
# error with exit code 2, and none of it may open a window.
#
#     command_line_end_to_end.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
failures=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# Any attempt to reach a display would fail loudly here.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=none QT_PLUGIN_PATH=/nonexistent

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect NAME EXIT_CODE STDOUT_FIRST_LINE STDERR_FIRST_LINE -- ARGUMENTS...
expect() {
    local name=$1 code=$2 out=$3 err=$4
    shift 5
    local output error status
    output=$(timeout 10 "$program" "$@" 2>"$errors")
    status=$?
    error=$(<"$errors")
    [[ $status == "$code" ]] || fail "$name: exit code $status, expected $code"
    [[ $(head -n 1 <<<"$output") == "$out" ]] || fail "$name: standard output '$output'"
    [[ $(head -n 1 <<<"$error") == "$err" ]] || fail "$name: standard error '$error'"
}

not_a_digit=" doivent être un chiffre de 0 à 9, pas"
expect "result of the back plate's digits" 0 "Longueur théorique  du  balancier: 121.81 mm" "" -- 4 6
expect "largest result" 0 "Longueur théorique  du  balancier: 263.93 mm" "" -- 9 9
expect "version" 0 "balancier $version" "" -- --version
expect "help" 0 "Utilisation : balancier [POUCES LIGNES]" "" -- --help
expect "letter" 2 "" "balancier : les pouces$not_a_digit « a »" -- a 6
expect "two-digit number" 2 "" "balancier : les lignes$not_a_digit « 10 »" -- 4 10
expect "negative number" 2 "" "balancier : les pouces$not_a_digit « -1 »" -- -1 6
expect "one argument" 2 "" "balancier : il manque le chiffre des lignes après celui des pouces" -- 4
expect "three arguments" 2 "" "balancier : argument de trop : « 7 »" -- 4 6 7
expect "unknown option" 2 "" "balancier : option inconnue : « --verbose »" -- --verbose

# The help ends with the example it promises, and every error points to it.
help=$("$program" --help)
[[ $help == *$'  balancier 4 6\n  Longueur théorique  du  balancier: 121.81 mm' ]] ||
    fail "the help's example is missing"
[[ $("$program" 4 2>&1 >/dev/null | tail -n 1) == "Essayez « balancier --help » pour en savoir plus." ]] ||
    fail "a usage error does not point to --help"

# The same surroundings stop a program that does try to open its window.
window_status=$(bash -c 'timeout 10 "$0" >/dev/null 2>&1; echo $?' "$program" 2>/dev/null)
if ((window_status == 0)); then
    fail "the window opened without a display: this test proves nothing"
fi

((failures == 0)) || exit 1
echo "PASS: every command line answered without a display"
