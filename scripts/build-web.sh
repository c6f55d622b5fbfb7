#!/usr/bin/env bash
# Builds the game for a web page into build-web/ and assembles the static site build-web/site/:
# sparklehome.js/.wasm/.data, every file of web/page/ and the page's generated pictures
# (build/assets-web), stamped by scripts/web-page.sh. Standalone and idempotent: a second run
# rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${SPARKLE_JOBS:-6}"

scripts/deps.sh
prefix=$(scripts/web-deps.sh | tail -n 1)
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The pictures, sounds and particle files come from the native asset generator.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target assets

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSPARKLE_TESTS=OFF -DSPARKLE_BENCH=OFF \
  -DSPARKLE_WEB_PREFIX="$prefix" -DSPARKLE_WEB_ASSETS="$PWD/build/assets" \
  -DSPARKLE_WEB_ASSET_STAMP="$PWD/build/assets-step/CMakeFiles/assets.stamp" >/dev/null
cmake --build build-web -j"$jobs" --target sparklehome

# Made afresh, so a file gone from web/page/ is gone from the site too.
site=build-web/site
rm -rf "$site"
mkdir -p "$site"
cp -p build-web/sparklehome.js build-web/sparklehome.wasm build-web/sparklehome.data "$site/"
# The sharp pictures, fetched after the first frame by a page that draws at two pixels per unit.
node web/sharp_set.js build/assets/2x "$site"
# The page and its pictures, and the site's fingerprint in its service worker.
scripts/web-page.sh "$site" build/assets-web
echo "build-web: the site is in $site" >&2
