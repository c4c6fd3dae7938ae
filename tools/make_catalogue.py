#!/usr/bin/env python3
"""Lists a content folder for Engine::Catalogue: make_catalogue.py FOLDER OUTPUT

A file's key is its name without folder and extension, its bundle is its folder, and it needs whatever keys it names.
"""

import hashlib
import json
import os
import sys
from pathlib import Path

NOTES = {".md", ".licence"}


class ContentError(Exception):
    pass


def key_of(path):
    if path.parts[0] == "settings":
        return path.relative_to("settings").with_suffix("").as_posix()
    if path.parts[0] == "title":
        return path.with_suffix("").as_posix()
    return path.stem


def members_once(pairs):
    members = {}
    for name, value in pairs:
        if name in members and name != "comment":
            raise ValueError(f'the member "{name}" is there twice')
        members[name] = value
    return members


def texts_in(node):
    if isinstance(node, str):
        yield node.removeprefix("@")
    elif isinstance(node, list):
        for item in node:
            yield from texts_in(item)
    elif isinstance(node, dict):
        for name, value in node.items():
            if name not in ("name", "comment", "labels"):
                yield from texts_in(value)


def describe(root, path):
    data = (root / path).read_bytes()
    entry = {"key": key_of(path), "path": path.as_posix(), "labels": [], "bundle": "/".join(path.parts[:-1]),
             "size": len(data), "sha256": hashlib.sha256(data).hexdigest(), "needs": set()}
    if path.suffix == ".json":
        try:
            document = json.loads(data, object_pairs_hook=members_once)
        except ValueError as error:
            raise ContentError(f"{root / path}: {error}") from None
        entry["needs"] = set(texts_in(document))
        if isinstance(document, dict):
            entry.update({name: document[name] for name in ("key", "labels") if name in document})
        labels = entry["labels"]
        if not isinstance(labels, list) or not all(isinstance(text, str) for text in [entry["key"], *labels]):
            raise ContentError(f'{root / path}: "key" must be a text and "labels" a list of texts')
    return entry


def list_entries(root):
    entries = {}
    for file in sorted(root.rglob("*")):
        path = file.relative_to(root)
        if not file.is_file() or path.suffix in NOTES or any(part.startswith(".") for part in path.parts):
            continue
        entry = describe(root, path)
        first = entries.setdefault((entry["key"], path.suffix), entry)
        if first is not entry:
            raise ContentError(f'{file}: the key "{entry["key"]}" is taken by {root / first["path"]}')
    keys = {key for key, _ in entries}
    for entry in entries.values():
        entry["needs"] = sorted(entry["needs"] & keys - {entry["key"]})
    return entries.values()


def main(root, output):
    lines = ",\n".join(json.dumps(entry, separators=(",", ":")) for entry in list_entries(root))
    text = f'{{"root": {json.dumps(os.path.relpath(root, output.parent))}, "entries": [\n{lines}\n]}}\n'
    if not output.exists() or output.read_text() != text:
        draft = output.with_suffix(".tmp")
        draft.write_text(text)
        draft.replace(output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        main(Path(sys.argv[1]), Path(sys.argv[2]))
    except ContentError as error:
        sys.exit(f"error: {error}")
