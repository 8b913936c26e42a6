#!/usr/bin/env bash
# Fails when a C or C++ file of the repository differs from what clang-format (.clang-format)
# makes of it, and names the files. The files are git's in a checkout, otherwise (an unpacked
# tree) every C and C++ file outside the build folders. Without clang-format the check cannot run,
# and that is a failure too: tools/setup.sh installs it.
# Usage: CheckFormat.sh SOURCE_ROOT
set -euo pipefail
cd "${1:-.}"
if ! command -v clang-format >/dev/null; then
    echo "format: clang-format is missing (tools/setup.sh installs it)" >&2
    exit 1
fi
if [ -e .git ] && command -v git >/dev/null; then
    mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path './build*' -prune -o -path ./.git -prune -o -type f \
        \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
if [ "${#files[@]}" = 0 ]; then
    echo "format: no C or C++ file found in $(pwd)" >&2
    exit 1
fi
clang-format --dry-run --Werror "${files[@]}"
echo "format: ok (${#files[@]} files)"
