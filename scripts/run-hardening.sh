#!/usr/bin/env bash
# What the plain test run cannot see, each in a build tree of its own under build/: the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, every fuzz target for a bounded time, the thread-safety test
# under ThreadSanitizer, and the engine tests on the plain (non-SSE) SIMD path.
set -euo pipefail
cd "$(dirname "$0")/.."

launcher=()
if command -v ccache >/dev/null; then
    # Paths relative to the checkout and no build folder in the hash of debug builds, so that any clone of it
    # reuses the cache.
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

display=(xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24")

cmake --preset asan "${launcher[@]}"
cmake --build --preset asan
"${display[@]}" ctest --preset asan -j2
# One target per core; each prints its executions and coverage.
"${display[@]}" ctest --preset fuzz -j2 --verbose

cmake --preset tsan "${launcher[@]}"
cmake --build --preset tsan
"${display[@]}" ctest --preset tsan

cmake --preset portable "${launcher[@]}"
cmake --build --preset portable
ctest --preset portable -j2
