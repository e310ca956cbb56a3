# 32-bit ARM Linux with hardware floating point (Debian armhf), built as aarch64-linux-gnu.cmake says.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include("${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake")
brevane_cross_compile_for(arm-linux-gnueabihf qemu-arm-static)
