#!/usr/bin/env bash
# Plays the game at random in a real window for a while, prints its resident memory every half minute, and checks that
# the highest memory after the first five minutes is within 5 % of the highest within them. The memory swings with what
# is on the screen: it is some 15 MiB higher with a store over a minigame than on the hub at rest, and 10 MiB lower
# under a full-screen advert, which lets the world's pictures go. One sample against another thus compares screens
# rather than minutes, while the highest of many is that of the heaviest screen shown, which grows only with what is
# kept too long.
# Taps keep out of the corner of the settings and the pause button; should the game end all the same, each run that
# lasted five minutes is judged alone and the game starts again. Run it under xvfb-run.
# window_soak.sh PROGRAM MINUTES [SEED]
set -euo pipefail
seed=${3:-$$}
RANDOM=$seed
data=$(mktemp -d)
game=
trap '[ -z "$game" ] || kill -TERM $game 2>/dev/null || true; rm -rf "$data"' EXIT
mkdir "$data/game"
echo '{"_SimulatedConsent": 0}' >"$data/game/preferences.json"

# Starts the game and waits for its window; the memory curve starts again with it.
start() {
  "$1" --data-dir "$data/game" >>"$data/log" 2>&1 &
  game=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid $game | head -1)
  started=$SECONDS
  early=0 late=0 atFive=
}

judged=0
# Holds the run's highest memory after its first five minutes against the highest within them.
judge() {
  [ -n "$atFive" ] || return 0
  judged=$((judged + 1))
  if awk -v early="$early" -v late="$late" 'BEGIN { exit !(late > early * 1.05) }'; then
    echo "Seed $seed: resident memory grew from at most $early MiB in the first five minutes to $late MiB after them," \
      "in a run of $((SECONDS - started)) s." >&2
    exit 1
  fi
  echo "Seed $seed: resident memory at most $early MiB in the first five minutes and $late MiB after them," \
    "in a run of $((SECONDS - started)) s."
}

# Counts a sample towards the highest of its part of the run.
note() {
  if [ $((SECONDS - started)) -lt 300 ]; then
    early=$(awk -v a="$early" -v b="$1" 'BEGIN { print (b > a ? b : a) }')
  else
    atFive=yes
    late=$(awk -v a="$late" -v b="$1" 'BEGIN { print (b > a ? b : a) }')
  fi
}

resident() {
  awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$game/status"
}

start "$1"
end=$((SECONDS + $2 * 60))
nextSample=$((SECONDS + 30))
while [ $SECONDS -lt $end ]; do
  if ! kill -0 $game 2>/dev/null; then
    # A random tap can reach the settings' Quit, which ends the game as it should.
    status=0 && wait $game || status=$?
    if [ $status != 0 ]; then
      tail -30 "$data/log"
      echo "The game ended with status $status after $((SECONDS - started)) s of seed $seed." >&2
      exit 1
    fi
    echo "The player quit after $((SECONDS - started)) s; the game starts again."
    judge
    start "$1"
  fi
  x=$((RANDOM % 540)) y=$((RANDOM % 960))
  # The corner of the settings and the pause button is left alone, so that the run is not ended by the settings' Quit
  # within its first five minutes.
  [ $x -lt 440 ] || [ $y -gt 110 ] || y=$((y + 110))
  case $((RANDOM % 20)) in
  0) xdotool key --window "$window" Escape ;;
  1) xdotool mousemove --window "$window" $x $y mousedown 1 mousemove --window "$window" $((RANDOM % 540)) \
    $((RANDOM % 960)) mouseup 1 ;;
  *) xdotool mousemove --window "$window" $x $y click 1 ;;
  esac 2>/dev/null || true
  sleep 0.$((RANDOM % 4 + 1))
  if [ $SECONDS -ge $nextSample ] && kill -0 $game 2>/dev/null; then
    nextSample=$((SECONDS + 30))
    now=$(resident)
    note "$now"
    echo "$(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s: $now MiB resident"
  fi
done

note "$(resident)"
kill -TERM $game
wait $game || true
game=
judge
if [ $judged = 0 ]; then
  echo "The game never ran for five minutes at a stretch, so seed $seed measured no curve." >&2
  exit 1
fi
