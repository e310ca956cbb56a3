#!/usr/bin/env bash
# Removes what scripts/install-plugin.sh installed: exactly the files in the list it wrote (or in the list given as
# the argument), the folders of Brevane's own they leave empty (the bundles, the presets and an emptied vendor preset
# folder, the documentation), and the list itself. Settings in ~/.config stay.
set -euo pipefail

installed_files="${1:-${XDG_DATA_HOME:-$HOME/.local/share}/brevane/installed-files.txt}"
if [[ ! -f "$installed_files" ]]; then
    echo "Nothing to uninstall: $installed_files does not exist" >&2
    exit 1
fi

owned_folder() {
    [[ "$1" == */Brevane.vst3 || "$1" == */Brevane.vst3/* || "$1" == */Brevane.lv2 || "$1" == */Brevane.lv2/* ||
        "$1" == */presets/Varnhold/Brevane || "$1" == */presets/Varnhold || "$1" == */doc/brevane ]]
}

while IFS= read -r file || [[ -n "$file" ]]; do  # the manifest has no final newline
    [[ -n "$file" ]] || continue
    if [[ -e "$file" || -L "$file" ]]; then
        rm -f -- "$file"
        echo "Removed: $file"
    fi
    folder="$(dirname "$file")"
    while owned_folder "$folder" && rmdir -- "$folder" 2>/dev/null; do
        folder="$(dirname "$folder")"
    done
done < "$installed_files"

rm -f -- "$installed_files"
rmdir --ignore-fail-on-non-empty -- "$(dirname "$installed_files")"
