#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2 and its image, font and sound libraries, zlib,
# FreeType, OpenSSL's libcrypto) for emscripten, from Debian's source packages, into a prefix
# under build/. It runs once: a later run finds the prefix complete and returns at once.
# The machine's apt configuration is never touched: the sources come through a private sources
# list and state folder.
# A finished prefix is also kept in the user's cache (QUORVEL_WEB_DEPS_CACHE, by default
# ~/.cache/quorvel/web-deps), under a name made from this script, the compiler's version and the
# source packages' versions: another checkout on the machine copies it instead of building it,
# and any change of recipe, compiler or source builds anew. QUORVEL_WEB_DEPS_CACHE=off keeps none.
#
#   scripts/web-deps.sh [prefix]      (default: build/web-deps)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PREFIX="${1:-${QUORVEL_WEB_DEPS:-$ROOT/build/web-deps}}"
WORK="$PREFIX/work"
JOBS="${QUORVEL_JOBS:-4}"
STAMP="$PREFIX/.complete-2"
PACKAGES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype zlib openssl)
CACHE="${QUORVEL_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-${HOME:+$HOME/.cache}}/quorvel/web-deps}"
if [ "$CACHE" = off ] || [ "$CACHE" = /quorvel/web-deps ]; then CACHE=""; fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Small and quick to build: the game's own code is what is optimised for speed.
export CFLAGS="-Os" CXXFLAGS="-Os"

say() { echo "==> $*"; }

[ -f "$STAMP" ] && exit 0
command -v emcc >/dev/null || { echo "emcc is missing: apt-get install emscripten" >&2; exit 1; }
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"

# apt-get with a sources list, state and cache of its own, holding the deb-src entries of the
# machine's release.
private_apt() {
  local apt="$PREFIX/apt"
  apt-get -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1 "$@"
}

write_private_sources() {
  local apt="$PREFIX/apt" codename
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  cat >"$apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
deb-src http://deb.debian.org/debian-security $codename-security main
EOF
}

# The private package lists, read once per run.
update_sources() {
  [ -n "${SOURCES_READ:-}" ] && return 0
  write_private_sources
  private_apt update -qq
  SOURCES_READ=1
}

# Downloads the source packages once and unpacks each upstream tarball into $WORK/<package>.
fetch_sources() {
  local pkg
  if [ ! -f "$WORK/.fetched" ]; then
    update_sources
    say "Fetching Debian's source packages: ${PACKAGES[*]}"
    (cd "$WORK" && private_apt source --download-only -qq "${PACKAGES[@]}")
    touch "$WORK/.fetched"
  fi
  for pkg in "${PACKAGES[@]}"; do
    [ -d "$WORK/$pkg" ] && continue
    local tarball
    # The upstream tarball itself, not a component (FreeType's demos and documents).
    tarball="$(ls "$WORK"/"${pkg}"_*.orig.tar.* | grep -v 'orig-' | head -1)"
    mkdir -p "$WORK/$pkg"
    tar -xf "$tarball" -C "$WORK/$pkg" --strip-components=1
  done
}

cmake_lib() {
  local name="$1"
  shift
  say "Building $name for the web"
  emcmake cmake -S "$WORK/$name" -B "$WORK/$name/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$WORK/$name.configure.log" 2>&1 || { tail -30 "$WORK/$name.configure.log"; exit 1; }
  cmake --build "$WORK/$name/build-web" --parallel "$JOBS" >"$WORK/$name.build.log" 2>&1 \
    || { tail -30 "$WORK/$name.build.log"; exit 1; }
  cmake --install "$WORK/$name/build-web" >>"$WORK/$name.build.log" 2>&1
}

build_sdl2() {
  cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# PNG and JPEG, both through its own stb_image.
build_sdl2_image() {
  cmake_lib libsdl2-image -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_PNG=ON
}

build_zlib() {
  say "Building zlib for the web"
  # Its CMake file wants a Windows resource file that Debian's tarball lacks.
  (cd "$WORK/zlib" && emconfigure ./configure --static --prefix="$PREFIX" >"$WORK/zlib.configure.log" 2>&1 \
    && emmake make -j"$JOBS" libz.a >"$WORK/zlib.build.log" 2>&1) || { tail -30 "$WORK/zlib.build.log"; exit 1; }
  cp "$WORK/zlib/libz.a" "$PREFIX/lib/"
  cp "$WORK/zlib/zlib.h" "$WORK/zlib/zconf.h" "$PREFIX/include/"
}

build_freetype() {
  cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

build_sdl2_ttf() {
  cmake_lib libsdl2-ttf -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
}

build_sdl2_mixer() {
  cmake_lib libsdl2-mixer -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF
}

build_libcrypto() {
  say "Building OpenSSL's libcrypto for the web"
  (cd "$WORK/openssl" \
    && emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-sock \
      no-afalgeng no-ui-console no-tests no-stdio --prefix="$PREFIX" >"$WORK/openssl.configure.log" 2>&1 \
    && emmake make -j"$JOBS" CROSS_COMPILE= build_generated libcrypto.a >"$WORK/openssl.build.log" 2>&1) \
    || { tail -30 "$WORK/openssl.build.log"; exit 1; }
  cp "$WORK/openssl/libcrypto.a" "$PREFIX/lib/"
  rm -rf "$PREFIX/include/openssl"
  cp -r "$WORK/openssl/include/openssl" "$PREFIX/include/"
}

# Header-only libraries come from the machine's own packages, each alone (not all of
# /usr/include, whose other headers are for the machine, not the browser).
link_header_libraries() {
  ln -sfn /usr/include/boost "$PREFIX/include/boost"
  ln -sfn /usr/include/rapidjson "$PREFIX/include/rapidjson"
}

# Each library once; a library whose recipe changed has a new stamp and is built again.
build_once() {
  local stamp="$PREFIX/.built-$1"
  [ -f "$stamp" ] && return 0
  "build_$2"
  touch "$stamp"
}

# What the prefix is made from: this script, the compiler, and the source files (their names carry
# the packages' versions).
recipe_key() {
  update_sources
  { cat "${BASH_SOURCE[0]}"; emcc --version | sed -n 1p
    private_apt source --print-uris -qq "${PACKAGES[@]}" | awk '{print $2}' | sort; } | sha256sum | cut -c1-16
}

# A prefix kept under this recipe's name, copied in whole; fails when there is none.
restore_from_cache() {
  local kept="$CACHE/$1"
  [ -n "$CACHE" ] && [ -f "$kept/.complete-2" ] || return 1
  say "Copying the web libraries built before from $kept"
  cp -a "$kept/." "$PREFIX/"
}

# Keeps the finished prefix (its libraries and headers, not the sources or the build trees) under
# this recipe's name, in place of the prefixes of earlier recipes. A copy that fails only costs
# the next checkout a build.
keep_in_cache() {
  [ -n "$CACHE" ] || return 0
  local staging="$CACHE/.new-$$"
  mkdir -p "$CACHE" && rm -rf "$staging" && mkdir "$staging" || return 0
  find "$PREFIX" -mindepth 1 -maxdepth 1 ! -name work ! -name apt -exec cp -a -t "$staging" {} + \
    || { rm -rf "$staging"; return 0; }
  find "$CACHE" -mindepth 1 -maxdepth 1 ! -name "$(basename "$staging")" ! -name "$1" -exec rm -rf {} +
  mv -T "$staging" "$CACHE/$1" 2>/dev/null || rm -rf "$staging"
}

key=""
[ -n "$CACHE" ] && key="$(recipe_key)"
if [ -n "$key" ] && restore_from_cache "$key"; then
  say "The web libraries are in $PREFIX"
  exit 0
fi
fetch_sources
build_once sdl2-1 sdl2
build_once zlib-1 zlib
build_once freetype-1 freetype
build_once sdl2-image-2 sdl2_image
build_once sdl2-ttf-1 sdl2_ttf
build_once sdl2-mixer-1 sdl2_mixer
build_once libcrypto-1 libcrypto
link_header_libraries
rm -rf "$WORK"/*/build-web
touch "$STAMP"
[ -n "$key" ] && keep_in_cache "$key"
say "The web libraries are in $PREFIX"
