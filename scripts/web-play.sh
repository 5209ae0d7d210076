#!/usr/bin/env bash
# ./play --web: builds the site (scripts/web-build.sh) and serves it on the loopback until
# Ctrl-C, on port 8000 or QUORVEL_WEB_PORT.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/web-build.sh"
if [ "$#" -gt 0 ]; then
  echo "./play --web takes no other options (QUORVEL_WEB_PORT picks the port)" >&2
  exit 2
fi
quorvel_web_build
exec node "$QUORVEL_ROOT/web/serve.js" "$QUORVEL_WEB_BUILD/site" "${QUORVEL_WEB_PORT:-8000}"
