#!/usr/bin/env bash
# Builds Brevane.vst3 and installs it into ~/.vst3.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
cmake --preset release
cmake --build --preset release
echo "Installed: $HOME/.vst3/Brevane.vst3"
