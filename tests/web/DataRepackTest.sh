#!/bin/bash
# A change to one of Vastrel's data files packs its page's data anew, by the page's build alone:
# a mark written into a data file of the native build's run folder (the level catalogue, and a
# denser picture past its end, which PNG readers pass over) changes vastrel.data (compressed, so
# compared whole) and vastrel-dense.data, which then holds the mark, and gives a new service worker
# version, after `cmake --build` of the browser build; with the files put back, the next build
# packs them as they were (the version is new at every link: the program's loader names its
# package by a random identifier).
#
#     DataRepackTest.sh EMSCRIPTEN_BUILD RUN_FOLDER WEB_DIR ENVIRONMENT_SCRIPT
set -u
build=$1 run=$2 web=$3
. "$4"
levels=$run/Levels/Levels.xml
dense=$run/Textures/button_start_normal@2x.png
saved=$(mktemp -d)
cp -p "$levels" "$dense" "$saved/"
restore() {
    cp -p "$saved/Levels.xml" "$levels"
    cp -p "$saved/button_start_normal@2x.png" "$dense"
    rm -rf "$saved"
}
trap restore EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pack() {
    nice cmake --build "$build" --target vastrel_page >"$saved/build.log" 2>&1 || {
        cat "$saved/build.log"
        fail "the browser build fails"
    }
}
holds() { grep -c -a -F "$2" "$web/vastrel/$1" >/dev/null; }
version() { grep -o "prefix + '[0-9a-f]*'" "$web/vastrel/sw.js"; }
digest() { sha256sum <"$web/vastrel/$1"; }

pack
before=$(version)
data=$(digest vastrel.data)
dense_data=$(digest vastrel-dense.data)
mark="repack mark $$ $(date +%s%N)"
printf '<!-- %s -->\n' "$mark" >>"$levels"
printf '%s' "$mark" >>"$dense"
pack
[ "$(digest vastrel.data)" != "$data" ] || fail "vastrel.data stays as it was after the level catalogue changed"
holds vastrel-dense.data "$mark" || fail "vastrel-dense.data does not hold the changed denser picture"
[ "$(version)" != "$before" ] || fail "the service worker keeps its version $before after the data changed"

cp -p "$saved/Levels.xml" "$levels"
cp -p "$saved/button_start_normal@2x.png" "$dense"
pack
[ "$(digest vastrel.data)" = "$data" ] || fail "vastrel.data is not as it was once the level catalogue was put back"
holds vastrel-dense.data "$mark" && fail "vastrel-dense.data still holds the mark once the file was put back"
[ "$(digest vastrel-dense.data)" = "$dense_data" ] || fail "vastrel-dense.data is not as it was once the picture was put back"

[ $failures -eq 0 ] || exit 1
echo "data repack: ok"
