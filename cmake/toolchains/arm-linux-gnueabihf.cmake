# 32-bit ARM Linux with hardware floating point (Debian armhf), built as aarch64-linux-gnu.cmake says.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include("${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake")
brevane_cross_compile_for(arm-linux-gnueabihf qemu-arm-static)
# NEON (every Raspberry Pi from the 2 on has it): with it an audio callback's guard sets the FPU to flush denormals,
# as on x86-64 and 64-bit ARM, and the sound is the same bits; without it tiny values are kept where those flush them.
# 64-bit file offsets: without them readdir fails where the kernel hands out 64-bit directory offsets, as it does to
# every program under qemu's user mode. No notes on the ARM calling convention GCC 7 changed: nothing built here
# was ever built with an older compiler.
foreach(language C CXX)
    string(APPEND CMAKE_${language}_FLAGS_INIT " -mfpu=neon -D_FILE_OFFSET_BITS=64 -Wno-psabi")
endforeach()
