#!/usr/bin/env bash
# Builds Brevane for the system layout and makes build/package/packages/brevane_<version>_amd64.deb and
# Brevane-<version>-linux-x86_64.tar.gz (the three formats with an install script for one user).
# "scripts/make-packages.sh arm64" cross-builds the same for 64-bit ARM into build/package-arm64/packages/:
# brevane_<version>_arm64.deb and Brevane-<version>-linux-aarch64.tar.gz; "armhf" for 32-bit ARM into
# build/package-armhf/packages/: brevane_<version>_armhf.deb and Brevane-<version>-linux-armv7l.tar.gz.
set -euo pipefail
cd "$(dirname "$0")/.."

architecture="${1:-}"
preset="package${architecture:+-$architecture}"

scripts/install-dependencies.sh ${architecture:+"$architecture"}
source scripts/compiler-cache.sh
cmake --preset "$preset" "${launcher[@]}"
cmake --build --preset "$preset"
cpack --preset "$preset"
