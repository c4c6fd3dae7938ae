#!/usr/bin/env bash
# Kills the game at random moments of its start, and checks that the next start reaches the title with the same account
# and all the progress that the host had answered before.
# power_cuts.sh PROGRAM CUTS [SEED]
set -euo pipefail
seed=${3:-$$}
RANDOM=$seed
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
play=("$1" --data-dir "$data/game" --verbose --screenshot "$data/shot.png" --frames 300)
mkdir "$data/game"
echo '{"_SimulatedConsent": 0}' >"$data/game/preferences.json"

# The account's id, then one line for each thing that the host keeps for it.
progress() {
  python3 - "$data/game" <<'PYTHON'
import glob, sqlite3, sys
database = sqlite3.connect(glob.glob(sys.argv[1] + "/host/*.sqlite")[0])
players = database.execute("select distinct player from logins").fetchall()
if len(players) != 1:
    sys.exit(f"There are {len(players)} accounts.")
player = players[0][0]
print(player)
for table, key in [("player_data", "name"), ("objects", "name"), ("files", "name"), ("items", "item"),
                   ("balances", "currency"), ("statistics", "name"), ("orders", "id")]:
    for (value,) in database.execute(f"select {key} from {table} where player = ?", (player,)):
        print(table, value)
PYTHON
}

# Reaches the title and holds at least what the host held after the last start. The first start also says how long a
# start takes, so that the cuts fall anywhere in one.
check() {
  if ! "${play[@]}" >"$data/log" 2>&1 || ! grep -q 'gameLoadEvent' "$data/log" || ! progress >"$data/now" 2>&1; then
    tail -20 "$data/log"
    cat "$data/now" 2>/dev/null || true
    echo "$1 of seed $seed: the title was not reached, or the account is not whole." >&2
    exit 1
  fi
  if [ -f "$data/before" ] && [ -n "$(comm -23 <(sort "$data/before") <(sort "$data/now"))" ]; then
    echo "$1 of seed $seed lost what the host had answered:" >&2
    comm -23 <(sort "$data/before") <(sort "$data/now") >&2
    exit 1
  fi
  mv "$data/now" "$data/before"
}

start=$(date +%s%N)
check "The first start"
milliseconds=$((($(date +%s%N) - start) / 1000000))
for cut in $(seq "$2"); do
  moment=$(((RANDOM * 32768 + RANDOM) % milliseconds + 1))
  (timeout -s KILL "$(printf '%d.%03d' $((moment / 1000)) $((moment % 1000)))" "${play[@]}" || true) >/dev/null 2>&1
  check "Cut $cut, after $moment ms,"
done
echo "$2 power cuts of seed $seed: each next start reached the title with the same account and all its progress."
