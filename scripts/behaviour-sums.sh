#!/usr/bin/env bash
# Plays a fixed set of runs of the built player and keeps what each one shows, so that a change
# meant to leave the game's behaviour alone (a move of files, a rename) can be held to that:
#
#   scripts/behaviour-sums.sh OUT      runs everything into OUT/ (made afresh), sums last
#   diff -r before/ after/             what changed between two trees of it
#
# Each run has its log, exit status and stderr; the pictures the runs save are kept by their
# SHA-256 (OUT/pictures.sha256), and so is every file of the asset tree (OUT/assets.sha256).
# The builds it reads are build/ (the default preset); make it first (./check or ./play builds it).
set -uo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/behaviour-sums.sh OUT}
game=build/sparklehome
[ -x "$game" ] || { echo "behaviour-sums: $game is not built" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: NAME then the player's arguments. stdout, stderr (temp folder names made constant) and
# the exit status go to OUT/NAME.*; its data folder is fresh and kept for the picture sums.
run() {
  local name=$1
  shift
  mkdir -p "$work/data/$name"
  "$game" --data "$work/data/$name" "$@" >"$out/$name.out" 2>"$out/$name.err"
  echo $? >"$out/$name.status"
  sed -i -e "s|$work|WORK|g" -e 's|/tmp/sparklehome-[A-Za-z0-9]*|TMPDATA|g' "$out/$name.err" "$out/$name.out"
}

# The autoplay of every room with its stage pictures, a recording and every trace.
run autoplay --headless --autoplay all --seed 1 --screenshots "$work/shots/autoplay" \
  --record "$out/autoplay.rec" --trace audio,host,scene,textures
run autoplay-wide --headless --autoplay all --seed 2 --window 1280x768 --screenshots "$work/shots/wide"
run autoplay-sharp --headless --autoplay 2,4 --seed 3 --density 2 --screenshots "$work/shots/sharp" \
  --trace textures
run autoplay-portrait --headless --autoplay 1 --seed 1 --window 768x1024
run autoplay-whole-pixels --headless --autoplay 3,5 --seed 4 --whole-pixels --record "$out/whole.rec"
# The recordings played back.
run replay --headless --script "$out/autoplay.rec" --seed 1 --trace audio,host,scene
run replay-whole --headless --script "$out/whole.rec" --seed 4
# Every committed script, with its shots.
for s in tests/player/scripts/*.txt tests/web/scripts/*.txt; do
  n=$(basename "$s" .txt)
  run "script-$n" --headless --script "$s" --seed 1 --screenshots "$work/shots/script-$n" --trace audio,host,scene
done
# Each scene straight away, and the monkey in the whole game and in an empty asset folder.
for scene in MainScreen LevelScreen Room Bathroom Kitchen FoodTable Hall; do
  run "scene-$scene" --headless --scene "$scene" --seed 1 --seconds 8 --trace scene,audio
done
for seed in 1 2 3; do run "monkey-$seed" --headless --monkey 3000 --seed "$seed"; done
mkdir -p "$work/empty"
run monkey-empty --headless --monkey 2000 --seed 1 --assets "$work/empty"
# Help and errors.
run help --help
run bad-option --headless --no-such-option
run bad-window --headless --window 12
printf 'wait 1\njump 3 4\n' >"$work/bad.txt"
run bad-script --headless --script "$work/bad.txt"
run two-bots --headless --autoplay 1 --monkey 10
# A real window, when there is a display server to be had: its log, not its timing.
if command -v xvfb-run >/dev/null; then
  mkdir -p "$work/data/window"
  xvfb-run -a -s "-screen 0 1280x800x24" "$game" --data "$work/data/window" --script tests/player/scripts/title_to_room.txt \
    --seed 1 --renderer software >"$out/window.out" 2>"$out/window.err"
  echo $? >"$out/window.status"
  grep -v '^sparklehome: the window' "$out/window.err" >"$out/window.err.kept" || true
  mv "$out/window.err.kept" "$out/window.err"
fi

(cd "$work" && find shots data -name '*.png' -type f -print0 | sort -z | xargs -0r sha256sum) >"$out/pictures.sha256"
(cd build/assets && find . -type f -print0 | sort -z | xargs -0r sha256sum) >"$out/assets.sha256"
echo "behaviour-sums: $(ls "$out" | wc -l) files in $out" >&2
