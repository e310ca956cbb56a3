#!/usr/bin/env bash
# Builds Brevane for the system layout and makes build/package/packages/brevane_<version>_amd64.deb and
# Brevane-<version>-linux-x86_64.tar.gz (the three formats with an install script for one user).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
cmake --preset package
cmake --build --preset package
cpack --preset package
