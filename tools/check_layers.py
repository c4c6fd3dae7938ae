#!/usr/bin/env python3
"""Checks that includes respect the layers of docs/architecture.md, and that each library stays in its wrapper."""

import re
import sys
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent / "src"

CORE = tuple(f"engine/{name}/" for name in "base reflect tasks scene content net storage".split())
WIRE = ("sdk/playfab/", "backend/models/")

# What a folder may include of ours; the first match holds. The game's own folders may include each other.
MAY_INCLUDE = [
    (CORE, CORE),
    (("engine/",), ("engine/",)),
    (("sdk/playfab/",), CORE + ("sdk/playfab/",)),
    (("sdk/",), ("engine/", "sdk/")),
    (("backend/models/",), CORE + WIRE),
    (("host/",), CORE + WIRE + ("host/",)),
]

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
            allowed = next((allowed for folders, allowed in MAY_INCLUDE if file.startswith(folders)), ("",))
            if not header.startswith(allowed):
                yield f'"{header}" lies above this layer'


def main():
    files = sorted(str(path.relative_to(SOURCES)) for path in SOURCES.rglob("*") if path.suffix in (".h", ".cpp"))
    problems = [f"src/{file}: {problem}" for file in files for problem in problems_of(file)]
    return "\n".join(problems) or None


if __name__ == "__main__":
    sys.exit(main())
