#!/usr/bin/env bash
# The web benchmarks: builds the site and the plain SDL page it is measured against, then
# measures both in headless Chromium (web-benchmarks.js): the site's size, its first frame, the
# frame cost of a full board and what each screen left standing costs (CPU, frames presented).
#   bench/web/run.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/web-build.sh"
quorvel_web_build
cmake --build "$QUORVEL_WEB_BUILD" --target plain_sdl_page >"$QUORVEL_WEB_BUILD/plain.log" 2>&1 \
  || { tail -20 "$QUORVEL_WEB_BUILD/plain.log"; exit 1; }
if [ ! -d "$QUORVEL_ROOT/tests/web/node_modules/puppeteer-core" ]; then
  (cd "$QUORVEL_ROOT/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
node "$here/web-benchmarks.js" "$QUORVEL_WEB_BUILD"
