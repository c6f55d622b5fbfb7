#!/bin/sh
# A person's trial of the window, run inside an X server (xvfb-run) by window_trial_test: openbox
# manages the window and xdotool moves the real pointer. Presses a piece of rubbish, drags it a
# little, minimises the window, lets the button go while it is minimised, restores it, then taps
# twice. The game records its input to DIR/input.txt and logs to DIR/stdout.
#   minimise_trial.sh SPARKLEHOME DIR
set -u
game=$1
dir=$2
openbox --startup "touch $dir/wm-ready" >"$dir/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e "$dir/wm-ready" ] && break; sleep 0.1; done
[ -e "$dir/wm-ready" ] || { echo "openbox did not start" >&2; exit 3; }

# Fifteen seconds of game time: a window run's clock never runs ahead of the real one, so the
# steps below, about eight seconds, are all inside the run.
SDL_AUDIODRIVER=dummy "$game" --window 1024x768 --scene Room --seed 1 --seconds 15 --data "$dir/data" \
  --record "$dir/input.txt" >"$dir/stdout" 2>"$dir/stderr" &
pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --pid $pid | head -n 1)
[ -n "$win" ] || { echo "no window from the game" >&2; exit 3; }
sleep 3  # the room listens 2 s after it is built

# A piece of rubbish stands at view (527, 537).
xdotool mousemove --window "$win" 527 537; sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove --window "$win" 560 520; sleep 0.3
xdotool windowminimize "$win"; sleep 0.8
xdotool mouseup 1; sleep 0.5
xdotool windowactivate "$win"; sleep 1  # openbox draws the window coming back
xdotool mousemove --window "$win" 300 300; sleep 0.3
xdotool click 1; sleep 0.5
xdotool mousemove --window "$win" 310 310; sleep 0.3
xdotool click 1; sleep 0.5
wait $pid
