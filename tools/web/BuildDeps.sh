#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages with Debian's emscripten,
# once, into a prefix keyed by their versions, and prints that prefix.
#
#   tools/web/BuildDeps.sh BUILD_ROOT
#
# The prefix is BUILD_ROOT/web-deps/KEY, where KEY hashes the source package versions, emscripten's,
# and this script's; a prefix that holds the stamp "complete" is reused as it is.
# Emscripten's own ports are not used: they download their sources. Each library's sources are
# compiled directly, with the configuration its source ships for emscripten (SDL2) or a fixed one,
# and described by the pkg-config and CMake files the project looks for: every configure check
# would start emcc again, which costs seconds each. SDL2 is built without threads (the page needs
# no special server headers) and SDL2_mixer for WAV alone: the games play nothing else. Debian
# ships emscripten's own system libraries ready-built. Everything compiles at low priority on two
# cores.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
root=$(mkdir -p "${1:?usage: BuildDeps.sh BUILD_ROOT}" && cd "$1" && pwd)
sources=(libsdl2 libsdl2-mixer libpng1.6 zlib tinyxml box2d)
source "$repo/tools/web/Environment.sh"

# The versions of a source package that the package lists offer, newest first. A mirror may not
# serve the newest one yet (a security update): the fetch falls back to the next.
source_versions() {
    local versions
    versions=$(apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }' | sort -u)
    [ -n "$versions" ] || { echo "BuildDeps: no source package $1 (are the deb-src lines enabled?)" >&2; exit 1; }
    printf '%s\n' $versions | while read -r candidate; do
        newer=0
        for other in $versions; do
            dpkg --compare-versions "$other" gt "$candidate" && newer=$((newer + 1))
        done
        echo "$newer $candidate"
    done | sort -n | cut -d' ' -f2
}

declare -A offered
manifest=
for source in "${sources[@]}"; do
    offered[$source]=$(source_versions "$source" | tr '\n' ' ')
    manifest+="$source ${offered[$source]}"$'\n'
done
manifest+="emscripten $(dpkg-query -W -f='${Version}' emscripten)"$'\n'
manifest+="script $(sha256sum <"${BASH_SOURCE[0]}" | cut -c1-16)"$'\n'
key=$(printf '%s' "$manifest" | sha256sum | cut -c1-16)

prefix=$root/web-deps/$key
if [ -f "$prefix/complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$root/web-deps/work-$key
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
started=$(date +%s)
log=$work/build.log
echo "Building the browser libraries into $prefix (log: $log)" >&2

# Progress and errors go to the log; the last lines are shown when a step fails.
fail() {
    echo "BuildDeps: failed; the end of $log:" >&2
    tail -40 "$log" >&2
    exit 1
}
trap fail ERR

# Compiles the C or C++ files named on standard input, two at a time, into the archive LIB (a name
# under the prefix's lib/), with the flags given.
compile_archive() {
    local archive=$prefix/lib/$1 objects=$work/objects-$1
    shift
    mkdir -p "$objects"
    # Each object is named after its whole path, so that files of one name in two folders differ.
    xargs -P 2 -I{} sh -c 'source=$1; shift; object=$(echo "$source" | tr / _).o
        case "$source" in *.c) compiler=emcc ;; *) compiler=em++ ;; esac
        nice "$compiler" "$@" -c "$source" -o "'"$objects"'/$object"' sh {} -O2 "$@" >>"$log" 2>&1
    emar rcs "$archive" "$objects"/*.o
}

cd "$work"
declare -A version
for source in "${sources[@]}"; do
    for candidate in ${offered[$source]}; do
        echo "== apt-get source $source=$candidate" >>"$log"
        rm -rf "src-$source" && mkdir "src-$source"
        if (cd "src-$source" && apt-get source --only-source "$source=$candidate" >>"$log" 2>&1); then
            version[$source]=$candidate
            break
        fi
    done
    [ -n "${version[$source]:-}" ] || { echo "BuildDeps: could not fetch the source of $source" >>"$log"; false; }
    manifest+="fetched $source ${version[$source]}"$'\n'
done
source_dir() { find "$work/src-$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

mkdir -p "$prefix/include/SDL2" "$prefix/lib/pkgconfig" "$prefix/lib/cmake/SDL2" "$prefix/lib/cmake/box2d"

echo "== zlib" >>"$log"
zlib=$(source_dir zlib)
ls "$zlib"/*.c | grep -v '/example\|/minigzip' | compile_archive libz.a -DHAVE_UNISTD_H -DHAVE_STDARG_H
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"

echo "== SDL2" >>"$log"
# SDL's own configuration header picks its emscripten settings; files of the drivers that the
# settings leave out compile to nothing.
sdl=$(source_dir libsdl2)
(cd "$sdl/src" && ls ./*.c atomic/*.c audio/*.c audio/disk/*.c audio/dummy/*.c audio/emscripten/*.c \
    cpuinfo/*.c dynapi/*.c events/*.c file/*.c filesystem/emscripten/*.c haptic/*.c haptic/dummy/*.c \
    hidapi/*.c joystick/*.c joystick/emscripten/*.c libm/*.c loadso/dlopen/*.c locale/*.c \
    locale/emscripten/*.c misc/*.c misc/emscripten/*.c power/*.c power/emscripten/*.c render/*.c \
    render/*/*.c sensor/*.c sensor/dummy/*.c stdlib/*.c thread/*.c thread/generic/*.c timer/*.c \
    timer/unix/*.c video/*.c video/emscripten/*.c video/yuv2rgb/*.c) | sed "s|^|$sdl/src/|" |
    compile_archive libSDL2.a -I"$sdl/include" -I"$sdl/src" -Wno-everything
cp "$sdl"/include/*.h "$prefix/include/SDL2/"
sdl_version=${version[libsdl2]%%+*}
cat >"$prefix/lib/pkgconfig/sdl2.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: sdl2
Description: Simple DirectMedia Layer
Version: ${sdl_version%%-*}
Libs: -L\${libdir} -lSDL2
Cflags: -I\${includedir}/SDL2
PC
cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<CM
set(SDL2_FOUND TRUE)
if(NOT TARGET SDL2::SDL2)
    add_library(SDL2::SDL2 STATIC IMPORTED)
    set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "$prefix/lib/libSDL2.a"
        INTERFACE_INCLUDE_DIRECTORIES "$prefix/include/SDL2")
endif()
CM

echo "== SDL2_mixer" >>"$log"
mixer=$(source_dir libsdl2-mixer)
ls "$mixer"/src/*.c "$mixer"/src/codecs/*.c | compile_archive libSDL2_mixer.a -I"$prefix/include/SDL2" \
    -I"$mixer/include" -I"$mixer/src" -I"$mixer/src/codecs" -DMUSIC_WAV
cp "$mixer"/include/SDL_mixer.h "$prefix/include/SDL2/"
mixer_version=${version[libsdl2-mixer]%%+*}
cat >"$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: ${mixer_version%%-*}
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC

echo "== libpng" >>"$log"
# The configuration that the source ships ready-made; no hardware-specific filters in WebAssembly.
png=$(source_dir libpng1.6)
cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
(cd "$png" && ls png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c \
    pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c) | sed "s|^|$png/|" |
    compile_archive libpng16.a -I"$png" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0
cp "$png/png.h" "$png/pngconf.h" "$png/pnglibconf.h" "$prefix/include/"
png_version=${version[libpng1.6]%%-*}
cat >"$prefix/lib/pkgconfig/libpng.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: libpng
Description: Loads and saves PNG files
Version: $png_version
Libs: -L\${libdir} -lpng16 -lz
Cflags: -I\${includedir}
PC

echo "== TinyXML" >>"$log"
# The standard library strings that Debian's header already asks for.
tinyxml=$(source_dir tinyxml)
for file in tinyxml tinystr tinyxmlerror tinyxmlparser; do echo "$tinyxml/$file.cpp"; done |
    compile_archive libtinyxml.a -DTIXML_USE_STL
cp "$tinyxml/tinyxml.h" "$tinyxml/tinystr.h" "$prefix/include/"
cat >"$prefix/lib/pkgconfig/tinyxml.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: TinyXml
Description: simple, small, C++ XML parser
Version: ${version[tinyxml]%%-*}
Libs: -L\${libdir} -ltinyxml
Cflags: -I\${includedir} -DTIXML_USE_STL
PC

echo "== Box2D" >>"$log"
box2d=$(source_dir box2d)
find "$box2d/src" -name '*.cpp' | sort | compile_archive libbox2d.a -I"$box2d/include" -I"$box2d/src"
cp -r "$box2d/include/box2d" "$prefix/include/"
cat >"$prefix/lib/cmake/box2d/box2dConfig.cmake" <<CM
set(box2d_FOUND TRUE)
if(NOT TARGET box2d::box2d)
    add_library(box2d::box2d STATIC IMPORTED)
    set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION "$prefix/lib/libbox2d.a"
        INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
CM

printf '%s' "$manifest" >"$prefix/versions.txt"
echo "$(($(date +%s) - started)) s on $(nproc) cores" >"$prefix/build-time.txt"
touch "$prefix/complete"
trap - ERR
rm -rf "$work"
echo "Built the browser libraries in $(cat "$prefix/build-time.txt")" >&2
echo "$prefix"
