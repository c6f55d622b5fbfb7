#!/usr/bin/env bash
# Builds the game for a web page into build-web/ and assembles the static site build-web/site/
# with web/site.js: sparklehome.js/.wasm, the asset packages of web/packages.txt, every file of
# web/page/ and the page's generated pictures (build/assets-web). Standalone and idempotent: a
# second run rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"  # JOBS sets the parallelism of every script (default: every core)

scripts/deps.sh
prefix=$(scripts/web-deps.sh | tail -n 1)
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The pictures, sounds and particle files come from the native asset generator.
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target assets

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSPARKLE_TESTS=OFF -DSPARKLE_BENCH=OFF \
  -DSPARKLE_WEB_PREFIX="$prefix" >/dev/null
cmake --build build-web -j"$jobs" --target sparklehome

# Made afresh, so a file gone from web/page/ is gone from the site too: the game, its asset
# packages (pictures quantised once into build-web/quantised/), the page, versions and .br/.gz twins.
site=build-web/site
node web/site.js --game build-web --assets build/assets --pictures build/assets-web --out "$site" \
  --quantised build-web/quantised
echo "build-web: the site is in $site" >&2
