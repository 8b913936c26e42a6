#!/usr/bin/env bash
# Makes a throw-away Wine prefix in a temporary folder, runs the command with WINEPREFIX naming it,
# then stops the prefix's Wine server and removes the folder. The command's exit code is kept.
#
#   WinePrefix.sh COMMAND [ARGUMENTS...]
set -uo pipefail

prefix=$(mktemp -d "${TMPDIR:-/tmp}/vastrel-wine.XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
cleanup() {
    /usr/lib/wine/wineserver64 -k 2>/dev/null
    /usr/lib/wine/wineserver64 -w 2>/dev/null
    rm -rf "$prefix"
}
trap cleanup EXIT
if ! /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1; then
    echo "WinePrefix.sh: wineboot could not make a prefix in $prefix" >&2
    exit 1
fi
/usr/lib/wine/wineserver64 -w 2>/dev/null
"$@"
