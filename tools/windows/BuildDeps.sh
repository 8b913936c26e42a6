#!/usr/bin/env bash
# Builds the libraries of the Windows build from Debian's source packages with the mingw-w64
# toolchain, once, into a prefix keyed by their versions, and prints that prefix.
#
#   tools/windows/BuildDeps.sh BUILD_ROOT
#
# The prefix is BUILD_ROOT/windows-deps/KEY, where KEY hashes the source package versions, the
# toolchain's, this script and the toolchain file; a prefix that holds the stamp "complete" is
# reused as it is. zlib comes ready-built from libz-mingw-w64-dev; GoogleTest (for the unit tests
# run under Wine) from the source that libgtest-dev installs in /usr/src/googletest.
# SDL2_mixer is built for WAV alone: the games play nothing else.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
root=$(mkdir -p "${1:?usage: BuildDeps.sh BUILD_ROOT}" && cd "$1" && pwd)
toolchain=$repo/cmake/MingwToolchain.cmake
sources=(libsdl2 libsdl2-mixer libpng1.6 tinyxml box2d)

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
for package in libz-mingw-w64-dev libgtest-dev g++-mingw-w64-x86-64-posix; do
    manifest+="$package $(dpkg-query -W -f='${Version}' "$package")"$'\n'
done
manifest+="script $(cat "${BASH_SOURCE[0]}" "$toolchain" | sha256sum | cut -c1-16)"$'\n'
key=$(printf '%s' "$manifest" | sha256sum | cut -c1-16)

prefix=$root/windows-deps/$key
if [ -f "$prefix/complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$root/windows-deps/work-$key
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
started=$(date +%s)
log=$work/build.log
echo "Building the Windows libraries into $prefix (log: $log)" >&2

# Progress and errors go to the log; the last lines are shown when a step fails.
fail() {
    echo "BuildDeps: failed; the end of $log:" >&2
    tail -40 "$log" >&2
    exit 1
}
trap fail ERR

# The libraries name their sources relative to the work folder, not by this machine's paths.
prefix_map="-ffile-prefix-map=$work/="

cmake_build() {
    local source_dir=$1 build_dir=$2
    shift 2
    cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS="$prefix_map" -DCMAKE_CXX_FLAGS="$prefix_map" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DWINDOWS_DEPS_PREFIX="$prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >>"$log" 2>&1
    cmake --build "$build_dir" -j 2 >>"$log" 2>&1
    cmake --install "$build_dir" >>"$log" 2>&1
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

echo "== SDL2" >>"$log"
cmake_build "$(source_dir libsdl2)" sdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
    -DSDL_TESTS=OFF -DSDL2_DISABLE_UNINSTALL=ON

echo "== SDL2_mixer" >>"$log"
cmake_build "$(source_dir libsdl2-mixer)" sdl2-mixer -DBUILD_SHARED_LIBS=ON \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF

echo "== libpng" >>"$log"
cmake_build "$(source_dir libpng1.6)" libpng -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF

echo "== TinyXML" >>"$log"
# Its own makefile builds a Linux program; the four library sources are compiled directly, with
# the standard library strings that Debian's header already asks for.
tinyxml=$(source_dir tinyxml)
mkdir -p tinyxml "$prefix/include" "$prefix/lib/pkgconfig"
for file in tinyxml tinystr tinyxmlerror tinyxmlparser; do
    x86_64-w64-mingw32-g++-posix -O2 "$prefix_map" -DTIXML_USE_STL -c "$tinyxml/$file.cpp" -o "tinyxml/$file.o" >>"$log" 2>&1
done
x86_64-w64-mingw32-gcc-ar-posix rcs "$prefix/lib/libtinyxml.a" tinyxml/*.o
cp "$tinyxml/tinyxml.h" "$tinyxml/tinystr.h" "$prefix/include/"
cat >"$prefix/lib/pkgconfig/tinyxml.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: TinyXml
Description: simple, small, C++ XML parser
Version: ${version[tinyxml]%%-*}
Libs: -L\${libdir} -ltinyxml
Cflags: -I\${includedir} -DTIXML_USE_STL
EOF

echo "== Box2D" >>"$log"
cmake_build "$(source_dir box2d)" box2d -DBUILD_SHARED_LIBS=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

echo "== GoogleTest" >>"$log"
cmake_build /usr/src/googletest googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -DBUILD_SHARED_LIBS=OFF

printf '%s' "$manifest" >"$prefix/versions.txt"
echo "$(($(date +%s) - started)) s on $(nproc) cores" >"$prefix/build-time.txt"
touch "$prefix/complete"
trap - ERR
rm -rf "$work"
echo "Built the Windows libraries in $(cat "$prefix/build-time.txt")" >&2
echo "$prefix"
