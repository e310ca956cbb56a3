#!/usr/bin/env bash
# Installs what building and testing Brevane needs on Debian 12. Safe to run again. Each architecture named
# (arm64, armhf) adds what a cross build for it needs: Debian's cross compilers, qemu's user-mode emulator and the
# architecture's development packages, which Debian's multiarch installs beside this machine's.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    juce-modules-source juce-tools
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev libjack-jackd2-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth
    lv2-dev liblilv-dev lilv-utils
    dpkg-dev file
    clang-14 libclang-rt-14-dev libfuzzer-14-dev
)

# What the shipped binaries and the tests built for another architecture link, and pkgconf, whose package for that
# architecture brings the pkg-config named after its triplet.
target_libraries=(
    pkgconf libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev libjack-jackd2-dev libpng-dev libjpeg-dev
    libgtest-dev liblilv-dev
)

for architecture in "$@"; do
    packages+=(crossbuild-essential-"$architecture" qemu-user-static "${target_libraries[@]/%/:$architecture}")
done

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    for architecture in "$@"; do
        $sudo dpkg --add-architecture "$architecture"
    done
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
