# What a cross build on Debian needs beyond the target's name: the compilers of the target's triplet, pkg-config for
# the target's libraries (multiarch keeps them and their .pc files in /usr/lib/<triplet>), and the emulator that runs
# what is built, on the build machine.
macro(brevane_cross_compile_for triplet emulator)
    set(CMAKE_C_COMPILER ${triplet}-gcc)
    set(CMAKE_CXX_COMPILER ${triplet}-g++)
    set(PKG_CONFIG_EXECUTABLE ${triplet}-pkg-config CACHE FILEPATH "pkg-config for the target's libraries")
    # -L /: the target's loader and libraries are this machine's multiarch ones.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator} -L /)
endmacro()
