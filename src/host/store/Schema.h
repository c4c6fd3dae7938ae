#pragma once

#include "host/store/Database.h"

namespace Kivo4::Host {

inline constexpr int SchemaVersion = 1;

/// `player` is always a PlayFab id, and times are UTC ticks.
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

} // namespace Kivo4::Host
