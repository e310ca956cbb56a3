#!/usr/bin/env bash
# Cross-builds Brevane and its tests for each architecture named (arm64, armhf) and runs them under qemu's user-mode
# emulator: the engine's tests, the fuzz regressions, a soak of the processor, the window drawn offscreen, and the
# bundles, presets and packages against build/test's, whose tests must have run first.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/compiler-cache.sh

for architecture in "$@"; do
    cmake --preset "$architecture" -DBREVANE_WARNINGS_AS_ERRORS=ON "${launcher[@]}"
    cmake --build --preset "$architecture"
    # The fuzz regressions draw text, so JUCE's windowing needs a display.
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset "$architecture"
done
