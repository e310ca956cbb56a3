# 32-bit ARM Linux with hardware floating point (Debian armhf), built as aarch64-linux-gnu.cmake says.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include("${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake")
brevane_cross_compile_for(arm-linux-gnueabihf qemu-arm-static)
# 64-bit file offsets, as a 32-bit program reading folders must have: without them, readdir fails where the kernel
# hands out 64-bit directory offsets, which it does to every program under qemu's user mode.
string(APPEND CMAKE_C_FLAGS_INIT " -D_FILE_OFFSET_BITS=64")
string(APPEND CMAKE_CXX_FLAGS_INIT " -D_FILE_OFFSET_BITS=64")
