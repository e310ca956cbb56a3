#!/usr/bin/env bash
# The packages of a build for another processor against those of the build machine's own build: the same files in
# the same places (the VST3's binary in its processor's folder), the same fields and dependencies, binaries for the
# processor named, and apt would install the Debian package with that architecture's libraries.
# Usage: check-foreign-package.sh PACKAGES HOST_PACKAGES VERSION TRIPLET
set -euo pipefail
# Absolute paths: apt takes a package file for a name unless its path says it is one.
packages="$(realpath "$1")" host_packages="$(realpath "$2")" version="$3" triplet="$4"

# Debian's name, the processor's as the VST3 bundle names its folder, and the ELF machine.
case "$triplet" in
    aarch64-linux-gnu) architecture=arm64 processor=aarch64 machine=AArch64 ;;
    arm-linux-gnueabihf) architecture=armhf processor=armv7l machine=ARM ;;
    *) echo "No packages for $triplet are known here" >&2; exit 1 ;;
esac

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

only() {
    local found=("$@")
    [[ ${#found[@]} -eq 1 && -f "${found[0]}" ]] || { echo "Not exactly one file: ${found[*]}" >&2; exit 1; }
    echo "${found[0]}"
}

deb="$(only "$packages"/brevane_*.deb)"
archive="$(only "$packages"/Brevane-*.tar.gz)"
host_deb="$(only "$host_packages"/brevane_*.deb)"
host_archive="$(only "$host_packages"/Brevane-*.tar.gz)"
host_processor="${host_archive##*-linux-}"
host_processor="${host_processor%.tar.gz}"

[[ "$(basename "$deb")" == "brevane_${version}_${architecture}.deb" ]] || fail "package named $(basename "$deb")"
[[ "$(basename "$archive")" == "Brevane-${version}-linux-${processor}.tar.gz" ]] || fail "archive named $(basename "$archive")"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; $(basename "$archive"): $(stat -c %s "$archive") bytes"

# The build machine's files, its processor's folder named after this one's.
as_here() { sed -e "s|/${host_processor}-linux/|/${processor}-linux/|" -e "s|-linux-${host_processor}/|-linux-${processor}/|"; }
deb_files() { dpkg-deb -c "$1" | sed -E 's/^([^ ]+ +){5}//' | grep -v '/$' | sort; }
diff <(deb_files "$deb") <(deb_files "$host_deb" | as_here) || fail "the Debian packages hold different files"
archive_files() { tar -tzf "$1" | grep -v '/$' | sort; }
diff <(archive_files "$archive") <(archive_files "$host_archive" | as_here) || fail "the archives hold different files"

field() { dpkg-deb -f "$1" "$2"; }
[[ "$(field "$deb" Architecture)" == "$architecture" ]] || fail "Architecture: $(field "$deb" Architecture)"
for name in Package Version Section Maintainer Suggests Homepage Description; do
    [[ "$(field "$deb" "$name")" == "$(field "$host_deb" "$name")" ]] || fail "$name: $(field "$deb" "$name")"
done
# The same libraries; the versions are what this architecture's libraries ask.
depended() { field "$1" Depends | tr ',' '\n' | sed -e 's/(.*)//' -e 's/ //g' | sort; }
diff <(depended "$deb") <(depended "$host_deb") || fail "Depends: $(field "$deb" Depends)"
echo "Depends: $(field "$deb" Depends)"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for binary in usr/bin/brevane usr/lib/lv2/Brevane.lv2/libBrevane.so \
    "usr/lib/vst3/Brevane.vst3/Contents/${processor}-linux/Brevane.so"; do
    found="$(readelf -h "$unpacked/$binary" | sed -n 's/^ *Machine: *//p')"
    [[ "$found" == "$machine" ]] || fail "$binary is built for $found"
done

# apt finds every dependency among this architecture's packages.
simulated="$(apt-get install --simulate --no-install-recommends "$deb" 2>&1)" || fail "apt: $simulated"
grep -q "^Inst brevane:${architecture} " <<< "$simulated" || fail "apt would not install it: $simulated"

((failures == 0)) || exit 1
echo "The ${architecture} packages hold what the build machine's hold"
