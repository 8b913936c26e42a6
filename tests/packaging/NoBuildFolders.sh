#!/usr/bin/env bash
# The programs as they ship name no folder of the machine that built them: neither the source
# tree's nor the build folder's path is in their bytes (assertion reports, debugging information),
# and the rotation puzzle names its sources from the tree's root instead.
# Usage: NoBuildFolders.sh SOURCE_ROOT BUILD_FOLDER VASTREL_PROGRAM [OTHER_FILE...]
set -euo pipefail
root=$(realpath "$1")
build=$(realpath "$2")
shift 2
status=0
for file in "$@"; do
    for folder in "$root/" "$build/"; do
        found=$(strings -a "$file" | grep -F "$folder" | sort -u | head -5 || true)
        if [ -n "$found" ]; then
            echo "FAIL: $file holds $folder in:" >&2
            echo "$found" >&2
            status=1
        fi
    done
done
strings -a "$1" | grep -x "vastrel/resources/ResourceManagerClass.cpp" >/dev/null ||
    { echo "FAIL: $1 does not name vastrel/resources/ResourceManagerClass.cpp" >&2; status=1; }
[ "$status" = 0 ] && echo "no build folder in: $*"
exit "$status"
