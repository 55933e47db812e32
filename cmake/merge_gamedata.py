#!/usr/bin/env python3
"""Merges the files of sample game data into the one JSON document that flatc compiles.

usage: merge_gamedata.py OUTPUT FILE...

content/gamedata/README.md describes the files, their macros and how they merge.
"""

import collections
import json
import pathlib
import re
import sys

# The root holds each of these as a vector of one table. The files write the table itself, so that it merges.
SINGLETONS = ("constants", "club_support", "vip_perks", "raid_constants", "limited_time_arena_constants", "stamps")
PLACEHOLDER = re.compile(r"\$\{(\w+)\}")


class DataError(Exception):
    pass


def merge(target, addition, path):
    """Joins lists and merges objects. A value that two files set is an error."""
    for key, value in addition.items():
        present = target.get(key)
        if key not in target:
            target[key] = value
        elif isinstance(present, list) and isinstance(value, list):
            present.extend(value)
        elif isinstance(present, dict) and isinstance(value, dict):
            merge(present, value, f"{path}{key}.")
        else:
            raise DataError(f"{path}{key} is already set by another file")


def argument(name, arguments):
    if name.lower() not in arguments:
        raise DataError(f"no argument ${name.lower()} for ${{{name}}}")
    value = arguments[name.lower()]
    return str(value).upper() if name.isupper() else value


def expand_text(text, arguments):
    if whole := PLACEHOLDER.fullmatch(text):
        return argument(whole[1], arguments)
    return PLACEHOLDER.sub(lambda match: str(argument(match[1], arguments)), text)


def expand(value, macros, arguments):
    if isinstance(value, str):
        return expand_text(value, arguments)
    if isinstance(value, list):
        return [expand(element, macros, arguments) for element in value]
    if not isinstance(value, dict):
        return value

    given = {key[1:]: expand(each, macros, arguments) for key, each in value.items() if key.startswith("$")}
    macro = given.pop("", None)
    arguments = arguments | given
    fields = {key: expand(each, macros, arguments) for key, each in value.items() if not key.startswith("$")}
    if macro is None:
        return fields
    if macro not in macros:
        raise DataError(f"no macro called {macro}")
    body = expand(macros[macro], macros, arguments)
    return body | fields if fields else body


def check_ids(root):
    for name, rows in root.items():
        if name == "variant_static" or not isinstance(rows, list):
            continue
        counts = collections.Counter(row["id"] for row in rows if "id" in row)
        if repeated := [each for each, count in counts.items() if count > 1]:
            raise DataError(f"{name} has more than one entry with the id {repeated[0]}")


def wrap_singletons(root):
    for name in SINGLETONS:
        if isinstance(root.get(name), dict):
            root[name] = [root[name]]
    for variant in root.get("variant_static", []):
        wrap_singletons(variant.get("data", {}))


def for_each_file(paths, work):
    for path in paths:
        try:
            work(path)
        except (DataError, json.JSONDecodeError) as error:
            sys.exit(f"{path}: error: {error}")


def main(output, *paths):
    documents, macros, root = {}, {}, {}

    def read(path):
        documents[path] = json.loads(pathlib.Path(path).read_text(encoding="utf-8"))
        for name, body in documents[path].pop("macros", {}).items():
            if macros.setdefault(name, body) is not body:
                raise DataError(f"another file already has a macro called {name}")

    def add(path):
        merge(root, expand(documents[path], macros, {}), "")
        check_ids(root)

    for_each_file(sorted(paths), read)
    for_each_file(sorted(paths), add)
    wrap_singletons(root)
    root["battle_script"] = list(root["battle_script"].encode())
    pathlib.Path(output).write_text(json.dumps(root, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
