#!/usr/bin/env bash
# What the browser tests and the web bench need: Debian's Chromium, Firefox ESR and WebKitGTK
# (its MiniBrowser and WebKitWebDriver), Xvfb and PulseAudio for the two that draw and play in a
# window (installed with apt-get when run as root and missing), and the test driver from npm at
# the versions of tests/web's lockfile. The driver, puppeteer-core, runs the installed Chromium and
# Firefox and downloads no browser of its own. Fails loudly when any cannot be had: a skipped
# browser test must never look like a pass.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
say() { echo "web-test-deps: $*" >&2; }

packages=(chromium fonts-dejavu-core firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb xauth pulseaudio)
# A node that came with the machine (not Debian's) is as good as Debian's.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
"$here/scripts/deps.sh" "${packages[@]}"

chromium=${CHROMIUM:-$(command -v chromium || true)}
if [ -z "$chromium" ] || ! "$chromium" --version >/dev/null 2>&1; then
  say "no working Chromium (set CHROMIUM to one)"
  exit 1
fi

for tool in "${FIREFOX:-firefox-esr}" WebKitWebDriver Xvfb pulseaudio; do
  command -v "$tool" >/dev/null 2>&1 || { say "no $tool"; exit 1; }
done

# npm ci again only when the lockfile changed since the last install.
cd "$here/tests/web"
stamp=node_modules/.sparkle-lock
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  say "npm ci in tests/web"
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2
  cp package-lock.json "$stamp"
fi
node -e 'require("puppeteer-core")' || { say "puppeteer-core does not load"; exit 1; }
