#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
# Does nothing when all of them are present; otherwise runs apt-get (as root, or through sudo).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libgl-dev libtinyxml-dev libpng-dev libbox2d-dev
    libfreetype-dev libharfbuzz-dev fonts-paratype fonts-crosextra-carlito fonts-dejavu-core
    libgl1-mesa-dri libglx-mesa0
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
    clang-14 libclang-rt-14-dev clang
    dpkg-dev lintian desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y "${missing[@]}"
