#!/usr/bin/env bash
# Builds the plug-in, the tests and the benchmarks, then runs every test (the editor's under a virtual display),
# then the same suite under sanitizers, the fuzz targets and the portable SIMD path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
cmake --preset test
cmake --build --preset test
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset test
scripts/run-hardening.sh
