#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
# Does nothing when all of them are present; otherwise runs apt-get (as root, or through sudo).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libgl-dev libtinyxml-dev libpng-dev libbox2d-dev
    libfreetype-dev libharfbuzz-dev fonts-paratype fonts-crosextra-carlito fonts-dejavu-core
    libgl1-mesa-dri libglx-mesa0
    libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick openbox
    clang-14 libclang-rt-14-dev clang clang-format
    dpkg-dev lintian desktop-file-utils appstream
    g++-mingw-w64-x86-64 libz-mingw-w64-dev wine64 zip
    emscripten nodejs chromium chromium-driver python3-selenium python3-pil
)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

# The Windows build compiles its libraries from Debian's source packages: the package lists must
# name the source lines too. Debian 12 keeps them in a deb822 file; older systems in sources.list.
update=
debian_sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$debian_sources" ]; then
    if grep -q '^Types: deb$' "$debian_sources"; then
        "${sudo[@]}" sed -i 's/^Types: deb$/Types: deb deb-src/' "$debian_sources"
        update=yes
    fi
elif [ -f /etc/apt/sources.list ] && ! grep -q '^deb-src ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${sudo[@]}" tee -a /etc/apt/sources.list >/dev/null
    update=yes
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    [ -z "$update" ] || "${sudo[@]}" apt-get update
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y "${missing[@]}"
