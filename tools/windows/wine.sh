#!/usr/bin/env bash
# Runs a Windows program under Debian's Wine (wine64): the cross-compiling emulator of the Windows
# build's tests, and the way the end-to-end tests start the programs.
#
#   wine.sh [--dll-path DIR:DIR...] PROGRAM.exe [ARGUMENTS...]
#
# DLLs are looked up beside the program, then in the folders of --dll-path. The Wine prefix is
# WINEPREFIX, made once per test run by WinePrefix.sh. Wine's own diagnostics are off, no
# installer dialog for .NET or the HTML engine appears, and SDL's sound goes to its silent driver.
set -euo pipefail

if [ -z "${WINEPREFIX:-}" ] || [ ! -d "$WINEPREFIX" ]; then
    echo "wine.sh: WINEPREFIX must name a prefix made by tools/windows/WinePrefix.sh" >&2
    exit 2
fi
if [ "${1:-}" = --dll-path ]; then
    paths=
    IFS=: read -r -a folders <<<"$2"
    for folder in "${folders[@]}"; do
        paths+="${paths:+;}Z:${folder//\//\\}"
    done
    export WINEPATH=$paths
    shift 2
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
exec /usr/lib/wine/wine64 "$@"
