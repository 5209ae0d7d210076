#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Sourced by ./play and ./test.
set -euo pipefail

QUORVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QUORVEL_BUILD="${QUORVEL_BUILD_DIR:-$QUORVEL_ROOT/build}"
# The machine may be shared: never more than 8 jobs.
QUORVEL_JOBS=$(( $(nproc) < 8 ? $(nproc) : 8 ))

QUORVEL_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
  libcurl4-openssl-dev libboost-dev libboost-system-dev libboost-date-time-dev
  libssl-dev zlib1g-dev rapidjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils
)
QUORVEL_TEST_PACKAGES=(xvfb xauth xdotool imagemagick clang libclang-rt-14-dev)

quorvel_missing_packages() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  echo "${missing[@]:-}"
}

quorvel_install_packages() {
  local missing
  missing=$(quorvel_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

quorvel_build() {
  local type="${1:-Release}"
  shift || true
  if [ ! -f "$QUORVEL_BUILD/CMakeCache.txt" ]; then
    cmake -S "$QUORVEL_ROOT" -B "$QUORVEL_BUILD" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  fi
  local log="$QUORVEL_BUILD/build.log"
  if ! cmake --build "$QUORVEL_BUILD" --parallel "$QUORVEL_JOBS" >"$log" 2>&1; then
    grep -E 'error|Error|undefined reference' "$log" | head -40
    echo "Build failed; the whole output is in $log"
    return 1
  fi
  # Compiler warnings only (file:line:column: warning:), not make's own notes.
  grep -E '^[^ :]+:[0-9]+:[0-9]+: warning:' "$log" | head -20 || true
}
