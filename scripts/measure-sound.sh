#!/usr/bin/env bash
# Measures the game's sound as a user hears it, with ffmpeg's EBU R128 meter (ITU-R BS.1770,
# gated; true peak 4x oversampled): real window runs under Xvfb whose speakers are SDL's disk
# driver, and each effect file played as the game plays it, on both speakers.
#
#   scripts/measure-sound.sh [BUILD] [OUT]    BUILD defaults to build/, OUT to a fresh temp folder
#
# Prints one line per measure; the captures stay in OUT (signed 16-bit stereo at 44.1 kHz). The
# tune's dynamics and loop points are read from its capture by build's tests/assets/sound_figures;
# the tune and each effect are also read through a 300 Hz high-pass (ffmpeg's 2-pole
# "highpass=f=300", as the asset tests filter), which is what a tablet's small speaker leaves.
# The runs are real time: about 65 s for the tune, 75 s for the bedroom, 4 min for all rooms,
# side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$(mktemp -d /tmp/sparkle-sound-XXXXXX)}
mkdir -p "$out"
scripts/deps.sh ffmpeg xvfb xauth
player="$build/sparklehome"
[ -x "$player" ] || { echo "measure-sound: no $player: build first" >&2; exit 1; }

# Reads ffmpeg's ebur128 report on stdin: the loudest momentary (400 ms) and short-term (3 s)
# readings, and the summary's integrated loudness, loudness range and true peak.
report() {
  awk '
    BEGIN { m = -999; s = -999 }
    / M:/ {
      line = $0
      gsub(/M:/, " M: ", line); gsub(/S:/, " S: ", line)
      n = split(line, f, " ")
      for (k = 1; k < n; ++k) {
        if (f[k] == "M:" && f[k+1] ~ /^-?[0-9.]+$/ && f[k+1] + 0 > m) m = f[k+1] + 0
        if (f[k] == "S:" && f[k+1] ~ /^-?[0-9.]+$/ && f[k+1] + 0 > s) s = f[k+1] + 0
      }
    }
    /Integrated loudness:/ { sect = "I" } /Loudness range:/ { sect = "LRA" } /True peak:/ { sect = "TP" }
    sect == "I" && $1 == "I:" { i = $2 } sect == "LRA" && $1 == "LRA:" { lra = $2 } sect == "TP" && $1 == "Peak:" { tp = $2 }
    END { printf "%s %s %s %s %s\n", i, lra, m, s, tp }'
}

# A capture of the mixer's output (signed 16-bit stereo, 44.1 kHz).
meter() {  # FILE [FILTER,]
  ffmpeg -hide_banner -nostats -f s16le -ar 44100 -ac 2 -i "$1" -af "${2:-}apad=pad_dur=0.5,ebur128=peak=true" -f null - 2>&1 |
    report | awk '{ printf "integrated %s LUFS, range %s LU, max momentary %s LUFS, max short-term %s LUFS, true peak %s dBTP\n", $1, $2, $3, $4, $5 }'
}

# Samples at full scale in a capture (the mixer clips a sum that goes past it), and the largest.
clipped() {  # FILE
  od -An -v -td2 -w2 "$1" |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v >= 32767) ++n; if (v > top) top = v } END { printf "%d clipped samples, largest %d of 32767\n", n, top }'
}

# An effect file as the mixer plays it: mono on both speakers. ffmpeg reads momentary loudness
# every 100 ms, so the file is also read started 10, 20 ... 90 ms later, for every 400 ms window
# at a 10 ms step; the loudest of them is the effect's loudest 400 ms.
effect() {  # FILE [FILTER,]
  local best=-999 peak= line
  for delay in 0 10 20 30 40 50 60 70 80 90; do
    line=$(ffmpeg -hide_banner -nostats -i "$1" \
      -af "pan=stereo|c0=c0|c1=c0,${2:-}adelay=${delay}|${delay},apad=pad_dur=0.5,ebur128=peak=true" -f null - 2>&1 | report)
    best=$(awk -v a="$best" -v b="$(echo "$line" | cut -d' ' -f3)" 'BEGIN { print (b + 0 > a + 0) ? b : a }')
    peak=$(echo "$line" | cut -d' ' -f5)
  done
  echo "max momentary $best LUFS, true peak $peak dBTP"
}

capture() {  # NAME SECONDS-OR-EMPTY player options...
  local name=$1
  shift
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$name.raw" \
    xvfb-run -a "$player" --data "$out/data-$name" "$@" >"$out/$name.log" 2>"$out/$name.err" || true
}

# Side by side: the title screen left alone (the tune alone, two loops), the bedroom played by the
# autoplay from the title screen to its leaving, and all five rooms.
capture tune --seconds 62 &
capture room --autoplay 1 --seed 1 &
capture rooms --autoplay all --seed 1 &
wait

echo "tune alone, title screen, 62 s window run: $(meter "$out/tune.raw")"
echo "the same through a 300 Hz high-pass: $(meter "$out/tune.raw" highpass=f=300,)"
figures="$build/tests/assets/sound_figures"
if [ -x "$figures" ]; then
  SDL_AUDIODRIVER=dummy "$figures" --capture "$out/tune.raw" "$build/assets/SparklehomeBackground.mp3" | sed 's/^/tune capture: /'
else
  echo "measure-sound: no $figures (a build with the tests) for the tune's dynamics" >&2
fi
echo "bedroom played by --autoplay 1 --seed 1 (title to leaving): $(meter "$out/room.raw"); $(clipped "$out/room.raw")"
echo "all five rooms played by --autoplay all --seed 1: $(meter "$out/rooms.raw"); $(clipped "$out/rooms.raw")"
grep -h "^autoplay:" "$out/room.log" "$out/rooms.log" || true
for f in "$build"/assets/*.mp3; do
  name=$(basename "$f")
  [ "$name" = SparklehomeBackground.mp3 ] && continue
  printf '%-24s %s; through a 300 Hz high-pass %s\n' "$name" "$(effect "$f")" "$(effect "$f" highpass=f=300, | cut -d, -f1)"
done
echo "captures in $out"
