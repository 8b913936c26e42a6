#!/usr/bin/env bash
# Runs a check that must refuse what it is given: it has to end with a failing status AND print
# the expected line (a whole line of its output, standard error included). Either alone is not a
# refusal: a message with a passing status lets the build through.
# Usage: ExpectRefusal.sh EXPECTED_LINE COMMAND [ARGS...]
set -uo pipefail
expected=$1
shift
output=$("$@" 2>&1)
status=$?
echo "$output"
[ "$status" -ne 0 ] || { echo "FAIL: the check passed (status 0)"; exit 1; }
grep -qxF -- "$expected" <<<"$output" || { echo "FAIL: no line \"$expected\" (status $status)"; exit 1; }
echo "refused with status $status"
