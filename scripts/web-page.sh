#!/usr/bin/env bash
# Puts the page into a built web site: every file of web/page/, the page's pictures from the
# asset generator, and the site's fingerprint in sw.js (a new build is then a new service worker,
# which replaces the offline copy). Run after the game's files are in SITE.
#   scripts/web-page.sh SITE PICTURES      e.g. build-web/site build/assets-web
set -euo pipefail
site=${1:?usage: web-page.sh SITE PICTURES}
pictures=${2:?usage: web-page.sh SITE PICTURES}
here="$(cd "$(dirname "$0")/.." && pwd)"
for p in web-loading.png web-turn.png web-icon-192.png web-icon-512.png; do
  if [ ! -f "$pictures/$p" ]; then
    echo "web-page: $pictures/$p is missing (the asset generator makes it)" >&2
    exit 1
  fi
done
mkdir -p "$site"
cp "$here"/web/page/* "$site"/
cp "$pictures"/web-*.png "$site"/
version=$(cd "$site" && find . -type f ! -name sw.js -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)
sed -i "s/^const VERSION = '[^']*';/const VERSION = '$version';/" "$site/sw.js"
grep -q "^const VERSION = '$version';" "$site/sw.js" || { echo "web-page: cannot stamp sw.js" >&2; exit 1; }
echo "web-page: site $site, version $version" >&2
