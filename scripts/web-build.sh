#!/usr/bin/env bash
# Builds the game for the browser into a static site, build/web/site/: installs what is missing
# (emscripten, and what the desktop build needs to pack the assets), builds the web libraries
# once (scripts/web-deps.sh), packs the assets through the desktop build, then builds the game
# with emscripten in build/web.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

QUORVEL_WEB_BUILD="${QUORVEL_WEB_BUILD_DIR:-$QUORVEL_ROOT/build/web}"
QUORVEL_WEB_DEPS="${QUORVEL_WEB_DEPS:-$QUORVEL_ROOT/build/web-deps}"
# What the browser build needs besides the desktop's packages: the compiler and, for its
# optimiser, Debian's acorn (in /usr/share/nodejs).
QUORVEL_WEB_PACKAGES=(emscripten node-acorn nodejs)
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

quorvel_web_build() {
  quorvel_install_packages "${QUORVEL_PACKAGES[@]}" "${QUORVEL_WEB_PACKAGES[@]}"
  # The assets are packed by the desktop build's packer, exactly as the desktop's are.
  [ -f "$QUORVEL_BUILD/CMakeCache.txt" ] || quorvel_configure Release QUORVEL_BUILD_TESTS=OFF QUORVEL_BUILD_BENCHMARKS=OFF
  quorvel_say "Packing the assets with $QUORVEL_JOBS jobs"
  quorvel_build_targets quorvel_assets
  [ -f "$QUORVEL_WEB_DEPS/.complete-2" ] || quorvel_say "Building the web libraries (once; a few minutes)"
  QUORVEL_JOBS="$QUORVEL_JOBS" "$QUORVEL_ROOT/scripts/web-deps.sh" "$QUORVEL_WEB_DEPS"
  local log="$QUORVEL_WEB_BUILD/build.log"
  mkdir -p "$QUORVEL_WEB_BUILD"
  if [ ! -f "$QUORVEL_WEB_BUILD/CMakeCache.txt" ]; then
    quorvel_say "Configuring the web build in $QUORVEL_WEB_BUILD"
    if ! emcmake cmake -S "$QUORVEL_ROOT" -B "$QUORVEL_WEB_BUILD" -DCMAKE_BUILD_TYPE=Release \
      -DQUORVEL_WEB_DEPS="$QUORVEL_WEB_DEPS" -DQUORVEL_WEB_ASSETS="$QUORVEL_BUILD/assets" \
      >"$QUORVEL_WEB_BUILD/configure.log" 2>&1; then
      tail -30 "$QUORVEL_WEB_BUILD/configure.log"
      echo "Configuring the web build failed; the whole output is in $QUORVEL_WEB_BUILD/configure.log"
      return 1
    fi
  fi
  quorvel_say "Building the game for the web with $QUORVEL_JOBS jobs"
  if ! cmake --build "$QUORVEL_WEB_BUILD" --parallel "$QUORVEL_JOBS" >"$log" 2>&1; then
    grep -E 'error|Error|undefined symbol' "$log" | head -40
    echo "The web build failed; the whole output is in $log"
    return 1
  fi
  grep -E '^[^ :]+:[0-9]+:[0-9]+: warning:' "$log" | head -20 || true
  quorvel_say "The site is in $QUORVEL_WEB_BUILD/site"
}

# Run directly, it builds; sourced (./play --web, the browser test), it only defines.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then quorvel_web_build; fi
