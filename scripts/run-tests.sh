#!/usr/bin/env bash
# Checks the formatting, builds the plug-in, the tests and the benchmarks with warnings as errors, then runs every
# test (those that open windows under a virtual display), then the 64-bit and 32-bit ARM builds' tests under qemu
# against this build, then the same suite under sanitizers, the fuzz targets and the portable SIMD path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh arm64 armhf
scripts/check-format.sh
source scripts/compiler-cache.sh
# Any warning in the project's own code fails the run.
cmake --preset test -DBREVANE_WARNINGS_AS_ERRORS=ON "${launcher[@]}"
cmake --build --preset test
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset test
scripts/run-cross-tests.sh arm64 armhf
scripts/run-hardening.sh
