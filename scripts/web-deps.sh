#!/usr/bin/env bash
# The web build's toolchain: Debian's emscripten, and SDL2, SDL2_image, SDL2_mixer, zlib and pugixml
# built for it from Debian's own source packages (emscripten's network ports are frozen here).
# The libraries are built once into a cache outside the clone, keyed by their versions and flags; the last
# line on stdout is that cache's install prefix (include/, lib/). Everything else goes to stderr.
#   scripts/web-deps.sh            install what is missing (as root), build what is not cached
#   scripts/web-deps.sh --prefix   only print the prefix
set -euo pipefail

# The versions the game is built against; bookworm's.
SDL2_VERSION=2.26.5
IMAGE_VERSION=2.6.3
MIXER_VERSION=2.6.2
ZLIB_VERSION=1.2.13
PUGIXML_VERSION=1.13

# How they are built is part of the key too: a cache made with other flags is never reused.
# "small": size-optimised (-Oz) LTO objects, SDL without the subsystems the game never opens and
# without iconv, SDL_image with PNG and JPEG only.
FLAVOUR=small
versions="sdl2-${SDL2_VERSION}_image-${IMAGE_VERSION}_mixer-${MIXER_VERSION}_zlib-${ZLIB_VERSION}_pugixml-${PUGIXML_VERSION}"
key="${versions}_${FLAVOUR}"
root="${SPARKLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sparklehome-web}"
cache="$root/$key"
prefix="$cache/prefix"
if [ "${1:-}" = "--prefix" ]; then
  echo "$prefix"
  exit 0
fi

say() { echo "web-deps: $*" >&2; }

# --- Debian packages -------------------------------------------------------------------------
packages=(emscripten dpkg-dev cmake make gzip brotli pngquant)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
apt_updated=0
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    say "missing Debian packages: ${missing[*]}"
    say "run as root, or: sudo apt-get install ${missing[*]}"
    exit 1
  fi
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >&2 || true
  apt_updated=1
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# Debian's emcc runs its JavaScript tools with the system node, which finds acorn only here.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

if [ -f "$cache/done" ]; then
  echo "$prefix"
  exit 0
fi

# --- Debian's sources --------------------------------------------------------------------------
# A deb-src twin of each deb source the machine already uses, so apt-get source finds the same
# archive (and the same snapshot, on a pinned machine).
have_deb_src() {
  grep -Rqs -E '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if ! have_deb_src; then
  if [ "$(id -u)" -ne 0 ]; then
    say "no deb-src entry for apt-get source; run as root once so one can be made"
    exit 1
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^URIs:.*debian' "$f" || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >"/etc/apt/sources.list.d/sparklehome-src-$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n -e 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/sparklehome-src.list
  fi
  apt_updated=0
fi
if [ "$apt_updated" -eq 0 ] && [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq >&2 || true
fi

# The sources depend on the versions alone, so every flavour unpacks them once.
src="$root/$versions/src"
build="$cache/build"
mkdir -p "$src" "$build" "$prefix"

# Unpacks Debian's source of a package into $src/<dir>; apt-get source leaves <name>-<version>/,
# so a source of another upstream version than the one asked for stops here.
fetch() {
  local pkg="$1" dir="$2"
  [ -d "$src/$dir" ] && return 0
  say "fetching the source of $pkg"
  # Every version apt knows, in turn: a mirror may carry some archive's binaries but not its sources.
  local v
  for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -ru); do
    (cd "$src" && apt-get source -qq "$pkg=$v" >&2) && break
    say "no source of $pkg $v here; trying the next"
  done
  [ -d "$src/$dir" ] || { say "apt-get source $pkg did not give $src/$dir"; exit 1; }
}

jobs="${JOBS:-$(nproc)}"  # JOBS sets the parallelism of every script (default: every core)
# Size first: the wasm is the largest file a first visit waits for. The objects are LTO bitcode,
# so the game's link (also -flto) drops whatever of them the game never reaches.
opt_flags="-Oz -flto -DNDEBUG"
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  [ -f "$build/$name/.installed" ] && return 0
  say "building $name for the web"
  emcmake cmake -S "$src/$dir" -B "$build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS_RELEASE="$opt_flags" -DCMAKE_CXX_FLAGS_RELEASE="$opt_flags" \
    "$@" >&2
  cmake --build "$build/$name" -j"$jobs" >&2
  cmake --install "$build/$name" >&2
  touch "$build/$name/.installed"
}

fetch libsdl2 "libsdl2-${SDL2_VERSION}+dfsg"
fetch libsdl2-image "libsdl2-image-${IMAGE_VERSION}+dfsg"
fetch libsdl2-mixer "libsdl2-mixer-${MIXER_VERSION}+dfsg"
fetch zlib "zlib-${ZLIB_VERSION}.dfsg"
fetch pugixml "pugixml-${PUGIXML_VERSION}"

# The game opens video, events and audio only: no joystick, haptic, HID, sensor, power or locale
# code, and SDL's own small UTF-8/16/32 converter instead of the C library's iconv and its tables.
cmake_lib SDL2 "libsdl2-${SDL2_VERSION}+dfsg" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF -DSDL_SYSTEM_ICONV=OFF
# Pictures through SDL_image's own stb decoder, PNG and JPEG only: no outside image library.
cmake_lib SDL2_image "libsdl2-image-${IMAGE_VERSION}+dfsg" -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# The game's sounds are MP3 (and WAV): dr_mp3, which SDL_mixer carries, and nothing else.
cmake_lib SDL2_mixer "libsdl2-mixer-${MIXER_VERSION}+dfsg" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# Debian's zlib source lacks the files its CMake project lists for Windows: its C files are
# compiled straight into libz.a instead.
build_zlib() {
  local dir="$src/zlib-${ZLIB_VERSION}.dfsg" out="$build/zlib" f
  say "building zlib for the web"
  mkdir -p "$out" "$prefix/include" "$prefix/lib"
  cp "$dir/zlib.h" "$prefix/include/"
  cp "$dir/zconf.h.in" "$prefix/include/zconf.h"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $opt_flags -DHAVE_UNISTD_H -I"$prefix/include" -I"$dir" -c "$dir/$f.c" -o "$out/$f.o"
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "$out"/*.o
}
build_zlib
cmake_lib pugixml "pugixml-${PUGIXML_VERSION}" -DPUGIXML_BUILD_TESTS=OFF

touch "$cache/done"
say "libraries ready in $prefix"
echo "$prefix"
