#!/usr/bin/env bash
# Lays out the Windows games and zips them:
#
#   Package.sh CROSS_BUILD DEPS_PREFIX VASTREL_RUN_DIR OUT
#
#   OUT/vastrel/  vastrel.exe, its DLLs, the data files and the baked assets (from the native
#                 build's working folder VASTREL_RUN_DIR, without the log and the player file)
#   OUT/game/     game.exe, zorvane.dll and their DLLs
#   OUT/vastrel.zip, OUT/game.zip: each folder as it is, under its own name
#
# A program's DLLs are those it imports, and theirs in turn, that the build, the libraries' prefix
# or the toolchain holds; every other DLL it imports belongs to Windows.
set -euo pipefail

cross=$(cd "$1" && pwd)
deps=$2
run=$3
out=$(mkdir -p "$4" && cd "$4" && pwd)
triplet=x86_64-w64-mingw32
search=("$cross/bin" "$deps/bin" "/usr/$triplet/lib" /usr/lib/gcc/$triplet/*-posix)

find_dll() {
    local folder
    for folder in "${search[@]}"; do
        if [ -f "$folder/$1" ]; then
            echo "$folder/$1"
            return
        fi
    done
}

# Copies the DLLs that FILE needs, and theirs, into FOLDER.
copy_dlls() {
    local file=$1 folder=$2 name found
    for name in $($triplet-objdump -p "$file" | awk '/DLL Name:/ { print $3 }'); do
        [ -f "$folder/$name" ] && continue
        found=$(find_dll "$name")
        [ -n "$found" ] || continue
        install -m 0644 "$found" "$folder/$name"
        copy_dlls "$folder/$name" "$folder"
    done
}

rm -rf "$out/vastrel" "$out/game" "$out/vastrel.zip" "$out/game.zip"
mkdir -p "$out/vastrel" "$out/game"

# The rotation puzzle reads its data from its own folder.
tar -C "$run" --exclude=./Log.html --exclude='./Player.xml*' --exclude='./Records.xml*' --exclude=./Settings.ini --exclude=./.baked -cf - . |
    tar -C "$out/vastrel" -xf -
install -m 0755 "$cross/bin/vastrel.exe" "$out/vastrel/"
copy_dlls "$out/vastrel/vastrel.exe" "$out/vastrel"

install -m 0755 "$cross/bin/game.exe" "$out/game/"
copy_dlls "$out/game/game.exe" "$out/game"

# The symbols stay in the build; the players get the code alone.
$triplet-strip --strip-unneeded "$out"/vastrel/*.exe "$out"/vastrel/*.dll "$out"/game/*.exe "$out"/game/*.dll

(cd "$out" && zip -qr -X vastrel.zip vastrel && zip -qr -X game.zip game)
echo "Windows games in $out: vastrel.zip $(stat -c %s "$out/vastrel.zip") bytes, game.zip $(stat -c %s "$out/game.zip") bytes"
