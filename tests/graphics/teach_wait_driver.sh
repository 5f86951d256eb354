#!/usr/bin/env bash
# The user of teach_wait.sce: once the console has printed where joint 1's slider is (SLIDER
# left bottom width height, in pixels from the canvas' bottom left), clicks near the slider's
# right end in the waiting window, takes a screenshot of it and closes it. ZRL_OUTPUT is the
# console's output, ZRL_ARTIFACTS the folder of the screenshot.
set -u
here=$(dirname "$0")
for _ in $(seq 1 900); do
  grep -q '^SLIDER ' "$ZRL_OUTPUT" 2>/dev/null && break
  sleep 0.1
done
read -r left bottom width height < <(grep '^SLIDER ' "$ZRL_OUTPUT" | tail -n 1 | cut -d' ' -f2-)
window=$(xdotool search --sync --name "Vandra teach: PUMA 560" | head -n 1)
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"
# The canvas fills the window below its menu and tool bars (the teach window has no info bar).
xdotool mousemove $((X + left + width * 9 / 10)) $((Y + HEIGHT - bottom - height / 2)) click 1
sleep 2
import -window "$window" "$ZRL_ARTIFACTS/teach_wait_window.png"
for w in $(xdotool search --name "Vandra teach: PUMA 560"); do
  python3 "$here/close_window.py" "$w"
done
