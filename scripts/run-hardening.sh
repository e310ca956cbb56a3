#!/usr/bin/env bash
# What the plain test run cannot see, each in a build tree of its own under build/: the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, every fuzz target for a bounded time, the thread-safety test
# under ThreadSanitizer, and the engine tests on the plain (non-SSE) SIMD path.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/compiler-cache.sh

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
