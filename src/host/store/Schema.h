#pragma once

#include "host/store/Database.h"

#include <array>

namespace Kivo4::Host {

/// The first version. `player` is always a PlayFab id, and times are UTC ticks.
inline constexpr Sql Schema = R"(
  CREATE TABLE players (
    id TEXT PRIMARY KEY, entity TEXT NOT NULL UNIQUE, created INTEGER NOT NULL, last_login INTEGER,
    name TEXT NOT NULL DEFAULT '', folded_name TEXT UNIQUE,
    simulated INTEGER NOT NULL DEFAULT 0, profile_version INTEGER NOT NULL DEFAULT 0,
    event_start INTEGER -- of the event that the core record's progress belongs to
  ) WITHOUT ROWID;

  -- Secrets are kept only as hashes.
  CREATE TABLE logins (
    provider TEXT, hash TEXT, player TEXT NOT NULL REFERENCES players, PRIMARY KEY (provider, hash),
    UNIQUE (player, provider)
  ) WITHOUT ROWID;
  CREATE TABLE passes (
    hash TEXT PRIMARY KEY, kind INTEGER NOT NULL, player TEXT NOT NULL REFERENCES players, file TEXT NOT NULL,
    expires INTEGER NOT NULL
  ) WITHOUT ROWID;
  CREATE INDEX passes_by_age ON passes (expires);
  CREATE INDEX passes_by_file ON passes (player, file);

  CREATE TABLE objects (player TEXT REFERENCES players, name TEXT, json TEXT NOT NULL, PRIMARY KEY (player, name));
  CREATE TABLE player_data (
    player TEXT REFERENCES players, name TEXT, json TEXT NOT NULL, updated INTEGER NOT NULL,
    version INTEGER NOT NULL DEFAULT 1, PRIMARY KEY (player, name)
  );
  CREATE TABLE files (
    player TEXT REFERENCES players, name TEXT, checksum TEXT NOT NULL, size INTEGER NOT NULL,
    modified INTEGER NOT NULL, bytes BLOB NOT NULL, PRIMARY KEY (player, name)
  );
  CREATE TABLE uploads (
    player TEXT REFERENCES players, name TEXT, expires INTEGER NOT NULL, bytes BLOB, PRIMARY KEY (player, name)
  );

  CREATE TABLE balances (
    player TEXT REFERENCES players, currency TEXT, amount INTEGER NOT NULL CHECK (amount >= 0),
    PRIMARY KEY (player, currency)
  ) WITHOUT ROWID;
  CREATE TABLE items (
    player TEXT NOT NULL REFERENCES players, item TEXT NOT NULL, instance TEXT NOT NULL, granted INTEGER NOT NULL,
    uses INTEGER NOT NULL, -- 0 for an item that lasts
    UNIQUE (player, item)
  );
  CREATE TABLE orders (id TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players) WITHOUT ROWID;
  CREATE TABLE event_prizes (
    player TEXT REFERENCES players, event_start INTEGER, prize INTEGER, PRIMARY KEY (player, event_start, prize)
  ) WITHOUT ROWID;

  CREATE TABLE statistics (
    player TEXT REFERENCES players, name TEXT,
    period INTEGER, -- the start of an event, or 0
    value INTEGER NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY (player, name, period)
  );
  CREATE INDEX rankings ON statistics (name, period, value DESC, reached);

  CREATE TABLE friends (
    player TEXT REFERENCES players, other TEXT REFERENCES players, tag INTEGER NOT NULL, PRIMARY KEY (player, other)
  );
  CREATE TABLE challenges (
    attacker TEXT REFERENCES players, defender TEXT REFERENCES players, attack INTEGER NOT NULL,
    defence INTEGER NOT NULL, attacked INTEGER NOT NULL, decided INTEGER NOT NULL, attacker_paid INTEGER NOT NULL,
    defender_paid INTEGER NOT NULL, PRIMARY KEY (attacker, defender)
  );
  CREATE INDEX defences ON challenges (defender);
)";

/// Each brings the version before it to the next. A database that has been shared keeps its players, so a change
/// to the tables goes at the end of this list and no entry is ever edited.
inline constexpr std::array<Sql, 2> SchemaUpgrades{
    // What pays or counts once is marked here, where no client can write. The records hold copies for it to read.
    R"(
  CREATE TABLE daily_quests (
    player TEXT PRIMARY KEY REFERENCES players, generated INTEGER NOT NULL,
    json TEXT NOT NULL -- the set with its completions and claims, as the host last wrote it
  ) WITHOUT ROWID;
  CREATE TABLE daily_gifts (
    player TEXT PRIMARY KEY REFERENCES players, created INTEGER NOT NULL, claimed INTEGER NOT NULL
  ) WITHOUT ROWID;
  CREATE TABLE friend_gifts (
    giver TEXT REFERENCES players, receiver TEXT REFERENCES players, given INTEGER NOT NULL,
    PRIMARY KEY (giver, receiver)
  ) WITHOUT ROWID;
  CREATE TABLE adverts_watched (
    player TEXT REFERENCES players, bean TEXT, watched INTEGER NOT NULL, PRIMARY KEY (player, bean)
  ) WITHOUT ROWID;
)",

    // Names compare by a key that folds case, compatibility forms and spaces, so that no name can pass for another.
    // Names that were taken before and share a key are all kept: each after the first is its twin, by age.
    // `folded_name` is no longer written.
    R"(
  ALTER TABLE players ADD COLUMN name_key TEXT;
  ALTER TABLE players ADD COLUMN name_twin INTEGER NOT NULL DEFAULT 0;
  UPDATE players SET folded_name = NULL, name_key = comparison_key(name) WHERE name <> '';
  UPDATE players SET name_twin = twins.number
    FROM (SELECT id, row_number() OVER (PARTITION BY name_key ORDER BY created, id) - 1 AS number
          FROM players WHERE name_key IS NOT NULL) AS twins
    WHERE players.id = twins.id;
  CREATE UNIQUE INDEX names ON players (name_key, name_twin);

  -- Each player that the host made starts its own marks, at 0 adverts and no quests, so that what a client writes in
  -- the records never counts for them: only a player from before the marks starts from their records. The version
  -- before wrote each new account's daily gift with the account's own time, and a friend gift with the time it was
  -- given; players made before the first such time are taken to be from before the marks. Other times in these tables
  -- may be copied from the records. A database without such times has only players from before the marks.
  CREATE TEMP TABLE made_since AS SELECT min(time) AS time FROM (
    SELECT players.created AS time FROM players JOIN daily_gifts ON player = id AND daily_gifts.created = players.created
    UNION ALL SELECT given FROM friend_gifts);
  INSERT OR IGNORE INTO adverts_watched SELECT id, bean, 0 FROM players, (SELECT 'Grimbo' AS bean UNION SELECT 'Toodlum')
    WHERE created >= (SELECT time FROM made_since);
  INSERT OR IGNORE INTO daily_quests SELECT id, 0, '{}' FROM players WHERE created >= (SELECT time FROM made_since);
  DROP TABLE made_since;
)"};

} // namespace Kivo4::Host
