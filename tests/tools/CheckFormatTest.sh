#!/usr/bin/env bash
# The format check in the cases where it used to vanish: outside a git checkout it still finds the
# files, passes a tree written as clang-format writes it and names a file written otherwise; and
# without clang-format it fails, saying why, instead of passing.
# Usage: CheckFormatTest.sh CHECK_FORMAT_SH CLANG_FORMAT_CONFIG
set -euo pipefail
check=$(realpath "$1")
config=$(realpath "$2")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$config" "$tree/.clang-format"
mkdir -p "$tree/src" "$tree/build"
printf 'int Sum(int a, int b)\n{\n    return a + b;\n}\n' >"$tree/src/Sum.cpp"
printf 'int   Broken( int a ){return a;}\n' >"$tree/build/Generated.cpp" # build output is not checked

output=$(bash "$check" "$tree" 2>&1) || fail "a formatted tree without .git is refused: $output"
[ "$output" = "format: ok (1 files)" ] || fail "unexpected output for a formatted tree: $output"

printf 'int   Broken( int a ){return a;}\n' >"$tree/src/Broken.cpp"
if output=$(bash "$check" "$tree" 2>&1); then fail "a misformatted file without .git passes: $output"; fi
grep -q "src/Broken.cpp" <<<"$output" || fail "the misformatted file is not named: $output"
rm "$tree/src/Broken.cpp"

# The same tree with no clang-format on the PATH.
if output=$(env PATH="$tree/no-tools" "$BASH" "$check" "$tree" 2>&1); then
    fail "the check passes without clang-format: $output"
fi
[ "$output" = "format: clang-format is missing (tools/setup.sh installs it)" ] ||
    fail "unexpected output without clang-format: $output"
echo "format check: refuses without clang-format; without .git finds and checks the files"
