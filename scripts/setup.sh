#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds. Sourced by ./play,
# ./test and the sanitizer suite.
set -euo pipefail

QUORVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QUORVEL_BUILD="${QUORVEL_BUILD_DIR:-$QUORVEL_ROOT/build}"
# The machine may be shared: at most 8 jobs unless QUORVEL_JOBS says otherwise.
QUORVEL_JOBS="${QUORVEL_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
export QUORVEL_JOBS

# What the game needs to build and run.
QUORVEL_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
  libcurl4-openssl-dev libboost-dev libboost-system-dev libboost-date-time-dev
  libssl-dev zlib1g-dev rapidjson-dev
  xdg-utils
)
# What only the tests, benchmarks, fuzzing and the packaging checks need.
QUORVEL_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev file python3 strace
  lintian devscripts mandoc xz-utils fonts-roboto-unhinted fonts-liberation2
  emscripten node-acorn chromium
)

quorvel_say() { echo "==> $*"; }

quorvel_missing_packages() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  echo "${missing[@]:-}"
}

# Why packages cannot be installed here ("" when they can): no apt-get, not root and no sudo,
# or sudo that would ask for a password where nobody can type it (or refuses).
quorvel_install_obstacle() {
  if ! command -v apt-get >/dev/null; then
    echo "there is no apt-get here (not a Debian-based system)"
  elif [ "$EUID" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "you are not root and there is no sudo"
  elif [ "$EUID" -ne 0 ] && [ ! -t 0 ] && ! sudo -n true 2>/dev/null; then
    echo "sudo needs a password and there is no terminal to type it in"
  fi
}

# Installs what is missing through apt-get (with sudo when not root). When that cannot be done, or
# sudo refuses, it says why and prints the command to run by hand, and fails.
quorvel_install_packages() {
  local missing
  missing=$(command -v dpkg-query >/dev/null && quorvel_missing_packages "$@" || echo "$@")
  [ -z "$missing" ] && return 0
  local sudo="" obstacle
  [ "$EUID" -ne 0 ] && sudo="sudo"
  obstacle=$(quorvel_install_obstacle)
  if [ -n "$obstacle" ]; then
    quorvel_cannot_install "$obstacle" "$missing"
    return 1
  fi
  quorvel_say "Installing the missing packages: $missing"
  if [ -n "$sudo" ] && ! sudo -v; then
    quorvel_cannot_install "sudo refused" "$missing"
    return 1
  fi
  $sudo apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing </dev/null
}

quorvel_cannot_install() {
  echo "Cannot install the missing packages here: $1. Install them by hand:" >&2
  echo "  sudo apt-get install $2" >&2
}

# Configures when there is no build yet, or when the build lacks one of the settings given
# (NAME=VALUE, as for -D); an existing build keeps its other settings.
quorvel_configure() {
  local type="$1"
  shift
  local cache="$QUORVEL_BUILD/CMakeCache.txt" setting needed=0
  [ -f "$cache" ] || needed=1
  for setting in "$@"; do
    [ "$needed" = 1 ] && break
    grep -q "^${setting%%=*}:[A-Z]*=${setting#*=}\$" "$cache" || needed=1
  done
  [ "$needed" = 0 ] && return 0
  quorvel_say "Configuring the build in $QUORVEL_BUILD"
  local log="$QUORVEL_BUILD/configure.log" args=()
  for setting in "$@"; do args+=("-D$setting"); done
  mkdir -p "$QUORVEL_BUILD"
  if ! cmake -S "$QUORVEL_ROOT" -B "$QUORVEL_BUILD" -DCMAKE_BUILD_TYPE="$type" "${args[@]}" >"$log" 2>&1; then
    tail -30 "$log"
    echo "Configuring failed; the whole output is in $log"
    return 1
  fi
}

# Builds the given targets (everything when none), QUORVEL_JOBS at a time.
quorvel_build_targets() {
  local log="$QUORVEL_BUILD/build${1:+-$1}.log" targets=()
  for target in "$@"; do targets+=(--target "$target"); done
  if ! cmake --build "$QUORVEL_BUILD" --parallel "$QUORVEL_JOBS" "${targets[@]}" >"$log" 2>&1; then
    grep -E 'error|Error|undefined reference' "$log" | head -40
    echo "Build failed; the whole output is in $log"
    return 1
  fi
  # Compiler warnings only (file:line:column: warning:), not make's own notes.
  grep -E '^[^ :]+:[0-9]+:[0-9]+: warning:' "$log" | head -20 || true
}

# The game alone, in a build that leaves the tests, benchmarks and fuzzing out.
quorvel_build_game() {
  local first=""
  [ -x "$QUORVEL_BUILD/quorvel" ] || first=" (the first time takes a few minutes)"
  # A build that ./test has set up keeps its tests; only the game is built here either way.
  [ -f "$QUORVEL_BUILD/CMakeCache.txt" ] || quorvel_configure Release QUORVEL_BUILD_TESTS=OFF QUORVEL_BUILD_BENCHMARKS=OFF
  quorvel_say "Building the game$first with $QUORVEL_JOBS jobs"
  quorvel_build_targets quorvel
}

# Everything: the game, the tests, the benchmarks and, where clang is, the fuzz targets. The fuzz
# targets are a build of their own with its own jobs, so it runs first and alone.
quorvel_build_all() {
  local type="$1"
  shift
  quorvel_configure "$type" BUILD_TESTING=ON QUORVEL_BUILD_TESTS=ON "$@"
  if grep -q '^QUORVEL_FUZZ_SMOKE:BOOL=ON$' "$QUORVEL_BUILD/CMakeCache.txt"; then
    quorvel_say "Building the fuzz targets with $QUORVEL_JOBS jobs"
    quorvel_build_targets quorvel_fuzz_build
  fi
  quorvel_say "Building the game and the tests with $QUORVEL_JOBS jobs (the first time takes several minutes)"
  quorvel_build_targets
}
