#!/usr/bin/env bash
# Builds Brevane and installs it for the current user: Brevane.vst3 into ~/.vst3, Brevane.lv2 into ~/.lv2, the
# standalone program as ~/.local/bin/brevane with its menu entry and icon. scripts/uninstall-plugin.sh undoes it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
cmake --preset release
cmake --build --preset release
cmake --install build/release --strip

# The list of installed files outlives the build folder, so the uninstall needs nothing else.
installed_files="${XDG_DATA_HOME:-$HOME/.local/share}/brevane/installed-files.txt"
install -D -m 644 build/release/install_manifest.txt "$installed_files"
echo "Installed $(wc -l < "$installed_files") files, listed in $installed_files"
