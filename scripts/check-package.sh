#!/usr/bin/env bash
# Checks the window game's Debian package as a family's computer would meet it:
#   scripts/check-package.sh build-deb/package/sparklehome_<version>_<arch>.deb
# lintian finds no error or warning; the desktop entry and the AppStream metadata
# pass their validators; the package unpacked into a temporary folder plays the whole autoplay
# headless from there, plain and sharp, finding every picture, and opens its window as the menu
# starts it; with HOME, XDG_DATA_HOME, XDG_PICTURES_DIR and TMPDIR inside a temporary folder it
# writes nothing outside them, and nothing into the unpacked tree.
# As root the game runs as the user nobody, which can write only into that folder and the
# world-writable ones, so whatever else it wrote is found by its owner even while other programs
# write into /tmp.
set -euo pipefail
deb=${1:?usage: scripts/check-package.sh FILE.deb}
app=org.sparklehome.SparkleHome
fail() { echo "package: $*" >&2; exit 1; }

# Warnings fail too: the package has none, and a new one is a fault to look at (informational
# tags, such as the asset tree being large for a package built per architecture, are printed only
# with lintian -I).
lintian --fail-on error,warning "$deb" || fail "lintian found errors or warnings in $deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # the user nobody plays from inside it
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/$app.metainfo.xml" >/dev/null ||
  fail "the AppStream metadata does not validate: appstreamcli validate --strict $root/usr/share/metainfo/$app.metainfo.xml"
for px in 16 22 24 32 48 64 128 256 512; do
  [ -s "$root/usr/share/icons/hicolor/${px}x${px}/apps/sparklehome.png" ] || fail "no ${px}x${px} icon"
done

# The menu's command, which names the installed path, is run from the unpacked tree instead.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app.desktop")
[ "$exec_line" = /usr/games/sparklehome ] || fail "the desktop entry runs '$exec_line', not /usr/games/sparklehome"
game=$root/usr/games/sparklehome

box=$work/box
mkdir -p "$box/home" "$box/tmp" "$box/cwd"
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$box"
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
list_tree() { (cd "$root" && find . -printf '%p %s %T@ %m\n' | sort); }
before=$(list_tree)
touch "$work/started"
# Nothing of this shell's environment: only what a desktop session gives a program, pointed
# into the box.
play() {
  (cd "$box/cwd" && "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$box/home" \
    XDG_DATA_HOME="$box/home/.local/share" XDG_PICTURES_DIR="$box/home/Pictures" TMPDIR="$box/tmp" "$@")
}

# Headless through every room, with the plain pictures, then the sharp ones.
play "$game" --headless --autoplay all >"$work/plain.out" 2>"$work/plain.err" ||
  { cat "$work/plain.err" >&2; fail "the unpacked player's autoplay failed"; }
[ "$(grep -c '^autoplay: .* complete' "$work/plain.out")" -eq 5 ] || fail "the autoplay did not finish the five rooms"
play "$game" --headless --autoplay all --density 2 --trace textures >"$work/sharp.out" 2>"$work/sharp.err" ||
  { cat "$work/sharp.err" >&2; fail "the unpacked player's sharp autoplay failed"; }
grep -q '^textures: [0-9]* pictures' "$work/sharp.out" || fail "the sharp run logged no pictures"
# Each scene opens from the plain set and takes its sharp twins over the next frames: every one of
# the seven scenes (title, level screen, five rooms) comes to hold only sharp pictures.
whole=$(grep -c '^textures: \([0-9]*\) pictures, \1 of them sharp' "$work/sharp.out" || true)
[ "$whole" -ge 7 ] || fail "the sharp run's scenes never held only sharp pictures ($whole times): the 2x folder is not found"
# A missing file is named on stderr ("[texture] missing picture ..."); the only line a bot's run
# may print there names the temporary data folder it chose.
for run in plain sharp; do
  grep -q "no --data given: settings and photographs go to $box/tmp/sparklehome-" "$work/$run.err" ||
    fail "the $run run did not keep its data in TMPDIR: $(cat "$work/$run.err")"
  others=$(grep -v "no --data given" "$work/$run.err" || true)
  [ -z "$others" ] || fail "the $run run warned: $others"
done

# The window, as the menu opens it: no options, so it keeps its settings in XDG_DATA_HOME.
play xvfb-run -a "$game" --seconds 2 >"$work/window.out" 2>"$work/window.err" ||
  { cat "$work/window.err" >&2; fail "the unpacked player's window run failed"; }
! grep -q '^\[texture\]' "$work/window.err" || fail "the window run missed pictures: $(grep '^\[texture\]' "$work/window.err")"
[ -s "$box/home/.local/share/sparklehome/settings.txt" ] || fail "the window run kept no settings in XDG_DATA_HOME"

[ "$before" = "$(list_tree)" ] || fail "the game wrote into its own unpacked tree: $(diff <(echo "$before") <(list_tree) | head -5)"
if [ ${#as[@]} -gt 0 ]; then
  # The root file system, and the world-writable folders wherever they are mounted.
  outside=$(find / /tmp /var/tmp /dev/shm /run/lock -xdev \( -path /proc -o -path /sys -o -path "$box" \) -prune -o \
    -user nobody -newer "$work/started" -print 2>/dev/null | head -5)
  [ -z "$outside" ] || fail "the game wrote outside HOME, XDG_DATA_HOME, XDG_PICTURES_DIR and TMPDIR: $outside"
else
  # Without root the game runs as this user, whose files cannot be told from other programs':
  # what it would write in the real home is looked for by name.
  outside=$(find "$HOME/.local/share/sparklehome" "$HOME/Pictures" -newer "$work/started" 2>/dev/null | head -5)
  [ -z "$outside" ] || fail "the game wrote into the real home: $outside"
fi
echo "package: $deb: no lintian error or warning, entry and metadata valid, the unpacked game plays every room (plain and sharp) and opens its window, writing only into its folders"
