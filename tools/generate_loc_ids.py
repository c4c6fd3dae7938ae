#!/usr/bin/env python3
"""Makes LocIDs.h and the built-in row map from the master string table, and checks the ids that sources name."""

import argparse
import re
import sys
from pathlib import Path

COLUMNS = ["id", "English", "French", "German", "Italian", "Spanish"]
HEADER_ID = "Empty_Loc_String"
NOTICE = "// Made from the master string table by tools/generate_loc_ids.py.\n#pragma once\n"
KEYWORDS = set("""and auto bool break case catch char class const continue default delete do double else enum export
false float for friend goto if int long new not operator or private protected public register requires return short
signed static switch template this throw true try union using virtual void while""".split())


def loc_hash(text):
    """The same as LocID::Hash."""
    data = text.encode("utf-16-le")
    sums = [5381, 5381]
    for index in range(len(data) // 2):
        unit = int.from_bytes(data[2 * index:2 * index + 2], "little")
        sums[index % 2] = ((sums[index % 2] * 33) ^ unit) % 2**32
    return (sums[0] + sums[1] * 1566083941 + 2**31) % 2**32 - 2**31


def read_rows(table, faults):
    """The id and hash of each row, in order."""
    rows = [(HEADER_ID, 0)]
    seen = {0: (HEADER_ID, 1)}
    for number, line in enumerate(table.read_text(encoding="utf-8").split("\n")[1:], start=2):
        if not line.strip() and line != " ":
            continue
        cells = line.split("\t")
        name, value = cells[0], loc_hash(cells[0])
        if len(cells) != len(COLUMNS) or not all(cells):
            faults.append(f"{table}:{number}: error: a row needs these cells, parted by tabs: {', '.join(COLUMNS)}")
        if value in seen:
            other, where = seen[value]
            clash = "repeats" if other == name else f"has the same hash as '{other}' on"
            faults.append(f"{table}:{number}: error: '{name}' {clash} line {where}")
        seen[value] = (name, number)
        rows.append((name, value))
    return rows


def identifiers(rows):
    taken = set()
    for name, _ in rows:
        identifier = re.sub(r"^(?=\d)|\W", "_", name, flags=re.ASCII)
        while identifier in taken or identifier in KEYWORDS:
            identifier += "_"
        taken.add(identifier)
        yield identifier


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def generate(rows, folder):
    names = list(identifiers(rows))
    constants = "".join(f"inline constexpr int {name} = {value};\n" for name, (_, value) in zip(names, rows))
    write_if_changed(folder / "LocIDs.h", f"{NOTICE}\nnamespace Nimbrel::Localisation::LocIDs {{\n{constants}}}\n")

    members = "".join(f"  {name},\n" for name in names)
    hashes = "".join(f"  LocIDs::{name},\n" for name in names)
    write_if_changed(folder / "MasterLocStrings.h", f"""{NOTICE}
#include "ui/localisation/LocIDs.h"

namespace Nimbrel::Localisation::LocIdsHelper {{
inline constexpr int MasterLocStrings_TotalLocIdsCount = {len(rows)};
enum class MasterLocStrings_RowIds {{\n{members}}};
inline constexpr int MasterLocStrings_HashOfRow[] = {{\n{hashes}}};
}}
""")


def check_sources(rows, folder, faults):
    known = {name for name, _ in rows}
    for source in sorted([*folder.rglob("*.cpp"), *folder.rglob("*.h")]):
        text = source.read_text(encoding="utf-8")
        for use in re.finditer(r'"([^"\n]+)"_loc\b', text) if '"_loc' in text else []:
            if use[1] not in known:
                line = text.count("\n", 0, use.start()) + 1
                faults.append(f"{source}:{line}: error: the string table has no row '{use[1]}'")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("table", type=Path)
    parser.add_argument("--output", type=Path, help="the folder for the generated headers")
    parser.add_argument("--check", type=Path, help='a folder of sources whose "id"_loc literals must name rows')
    options = parser.parse_args()

    faults = []
    rows = read_rows(options.table, faults)
    if options.check:
        check_sources(rows, options.check, faults)
    if faults:
        sys.exit("\n".join(faults))
    if options.output:
        generate(rows, options.output)


if __name__ == "__main__":
    main()
