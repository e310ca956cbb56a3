# Sourced by the scripts that build: compiles through ccache where it is installed, with paths relative to the
# checkout and no build folder in the hash of debug builds, so that any clone of it reuses the cache.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
