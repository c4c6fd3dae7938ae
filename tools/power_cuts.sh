#!/usr/bin/env bash
# Kills the game at random moments of its start, and checks that the next start reaches the title with the same account.
# power_cuts.sh PROGRAM CUTS [SEED]
set -euo pipefail
seed=${3:-$$}
RANDOM=$seed
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
play=("$1" --data-dir "$data/game" --verbose --screenshot "$data/shot.png" --frames 300)
mkdir "$data/game"
echo '{"_SimulatedConsent": 0}' >"$data/game/preferences.json"

for cut in $(seq "$2"); do
  (timeout -s KILL "0.$(printf %03d $((RANDOM % 600 + 20)))" "${play[@]}" || true) >/dev/null 2>&1
  "${play[@]}" >"$data/log" 2>&1
  accounts=$(python3 -c 'import glob, sqlite3, sys
print(sqlite3.connect(glob.glob(sys.argv[1] + "/host/*.sqlite")[0]).execute("select count(*) from logins").fetchone()[0])' "$data/game")
  if ! grep -q 'gameLoadEvent' "$data/log" || [ "$accounts" != 1 ]; then
    tail -20 "$data/log"
    echo "Cut $cut of seed $seed: the title was not reached, or there are $accounts accounts." >&2
    exit 1
  fi
done
