#!/usr/bin/env bash
# Starts the game in a real window, clicks its way to the hub and closes it. Run it under xvfb-run.
set -euo pipefail
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$1" --data-dir "$data" --verbose >"$data/log" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid $game | head -1)

# The consent form's button and the title's lie in the middle of the window's lower half.
for _ in $(seq 20); do
  grep -q 'Loading area' "$data/log" && break
  for y in 560 620 680 740 835; do
    xdotool mousemove --window "$window" 270 $y click 1 sleep 0.15
  done
done

kill -TERM $game # The window system turns this into a request to close.
wait $game && grep -q 'Loading area' "$data/log" && exit
tail -30 "$data/log"
echo "The game did not reach the hub and close cleanly." >&2
exit 1
