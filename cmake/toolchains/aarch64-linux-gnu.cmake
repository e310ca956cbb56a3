# 64-bit ARM Linux (Debian arm64), built on another Debian machine with its cross compilers and :arm64 development
# packages. Programs built here that the build or the tests run go through qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake")
brevane_cross_compile_for(aarch64-linux-gnu qemu-aarch64-static)
