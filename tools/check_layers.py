#!/usr/bin/env python3
"""Checks that includes respect the layers of docs/architecture.md, and that each library stays in its wrapper."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCES = ROOT / "src"
PICTURE = ROOT / "docs" / "architecture.md"

# The folders of docs/architecture.md's picture, from the top down; a file belongs to the longest prefix that it has.
# A folder may include its own and those below it.
LAYERS = [
    ("app/",),
    ("tutorial/",),
    ("screens/",),
    ("monetisation/",),
    ("minigames/",),
    ("player/",),
    ("backend/",),
    ("core/",),
    ("ui/",),
    ("foundation/",),
    ("framework/",),
    ("events/",),
    ("backend/models/", "sdk/playfab/"),
    ("sdk/",),
    ("engine/",),
]

CORE = tuple(f"engine/{name}/" for name in "base reflect tasks scene content net storage".split())
WIRE = ("sdk/playfab/", "backend/models/")

# Narrower than the picture: what these folders may include of ours; the first match holds.
MAY_INCLUDE = [
    (CORE, CORE),
    (WIRE, CORE + WIRE),
    (("host/",), CORE + WIRE + ("host/",)),
]


def layer_of(path):
    """The picture's row of a file or header, or None for a folder outside it (the host)."""
    matches = [(len(prefix), row) for row, prefixes in enumerate(LAYERS) for prefix in prefixes if path.startswith(prefix)]
    return max(matches)[1] if matches else None


def above(file, header):
    """Whether the header lies above the file in the picture; the host's and unknown folders are checked elsewhere."""
    own, other = layer_of(file), layer_of(header)
    return own is not None and other is not None and other < own


def upward_calls():
    """The pairs (file, header) of the picture's table of upward calls."""
    calls = set()
    for line in PICTURE.read_text().splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) == 3 and cells[0].startswith("`"):
            callers = re.findall(r"`([^`]+)`", cells[0])
            headers = re.findall(r"`([^`]+)`", cells[1])
            calls.update((caller, header) for caller in callers for header in headers)
    return calls


# The folders whose source files may include a library.
WRAPPERS = {
    r"SDL": ("engine/platform/", "engine/render/"),
    r"GLES|EGL/": ("engine/platform/", "engine/render/"),
    r"bt[A-Z]|Bullet|LinearMath": ("engine/physics/",),
    r"AL/|al\.h|alc\.h|alext\.h|sndfile": ("engine/audio/",),
    r"ft2build|freetype/": ("engine/text/",),
    r"curl/": ("engine/net/",),
    r"sqlite3": ("host/",),
}


# Headers that only their own folder's source files include.
PRIVATE_HEADERS = ("engine/physics/BulletMath.h",)


def is_private(file):
    return file.endswith(".cpp") or file in PRIVATE_HEADERS


def problems_of(file):
    for bracket, header in re.findall(r'^#include ([<"])(.+?)[>"]', (SOURCES / file).read_text(), re.MULTILINE):
        if bracket == "<":
            for pattern, folders in WRAPPERS.items():
                if re.match(pattern, header) and not (file.startswith(folders) and is_private(file)):
                    yield f"<{header}> belongs in the source files of {' or '.join(folders)}"
        elif header.startswith(("host/", "app/")) and not file.startswith(("host/", "app/")):
            yield f'only app may include "{header}"'
        else:
            allowed = next((allowed for folders, allowed in MAY_INCLUDE if file.startswith(folders)), None)
            if allowed is not None and not header.startswith(allowed):
                yield f'"{header}" lies above this layer'
            elif allowed is None and above(file, header) and (file, header) not in UPWARD:
                yield f'"{header}" lies above this layer, and docs/architecture.md names no such call'


def main():
    unused = UPWARD - {(file, header) for file, header in UPWARD if (SOURCES / file).exists()}
    if unused:
        return "\n".join(f"docs/architecture.md names {file}, which does not exist" for file, _ in sorted(unused))
    files = sorted(str(path.relative_to(SOURCES)) for path in SOURCES.rglob("*") if path.suffix in (".h", ".cpp"))
    problems = [f"src/{file}: {problem}" for file in files for problem in problems_of(file)]
    return "\n".join(problems) or None


UPWARD = upward_calls()

if __name__ == "__main__":
    sys.exit(main())
