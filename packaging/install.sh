#!/usr/bin/env bash
# Installs Brevane from this folder for the current user: the VST3 into ~/.vst3 with its presets in
# ~/.vst3/presets/Varnhold/Brevane, the LV2 into ~/.lv2, the standalone program into ~/.local/bin with its menu entry
# and icon. "./install.sh --uninstall" removes exactly those files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="${XDG_DATA_HOME:-$HOME/.local/share}"

# What is installed: source in this folder, destination folder.
parts=(
    "lib/vst3/Brevane.vst3|$HOME/.vst3"
    "lib/lv2/Brevane.lv2|$HOME/.lv2"
    "share/vst3/presets/Varnhold/Brevane|$HOME/.vst3/presets/Varnhold"
    "bin/brevane|$HOME/.local/bin"
    "share/applications/brevane.desktop|$data/applications"
    "share/icons/hicolor/scalable/apps/brevane.svg|$data/icons/hicolor/scalable/apps"
)

install_parts() {
    for part in "${parts[@]}"; do
        local source="${part%%|*}" destination="${part#*|}"
        local target
        target="$destination/$(basename "$source")"
        mkdir -p "$destination"
        rm -rf "$target"
        cp -R "$here/$source" "$target"
        echo "Installed: $target"
    done
    # The menu entry starts the program where it now is.
    sed -i "s|^Exec=.*|Exec=$HOME/.local/bin/brevane|" "$data/applications/brevane.desktop"
}

uninstall_parts() {
    for part in "${parts[@]}"; do
        local source="${part%%|*}" destination="${part#*|}"
        local target
        target="$destination/$(basename "$source")"
        if [[ -e "$target" ]]; then
            rm -rf "$target"
            echo "Removed: $target"
        fi
    done
}

case "${1:-}" in
    "") install_parts ;;
    --uninstall) uninstall_parts ;;
    *)
        echo "usage: $0 [--uninstall]" >&2
        exit 2
        ;;
esac
