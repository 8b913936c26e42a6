#!/usr/bin/env bash
# Fails when a C or C++ file of the repository differs from what clang-format (.clang-format)
# makes of it, and names the files. Usage: CheckFormat.sh SOURCE_ROOT
set -euo pipefail
cd "${1:-.}"
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "format: ok (${#files[@]} files)"
