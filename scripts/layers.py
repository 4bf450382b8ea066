#!/usr/bin/env python3
"""Checks that the libraries under src/ form layers: a library includes headers only of itself and
of libraries in lower layers, never of one above it nor of another in its own layer.

A library is the deepest folder under src/ with a CMakeLists.txt of its own; files directly in
src/ belong to the program, which may include anything. Headers are matched by file name, as the
code includes them ("#include "Name.h""). Exits 1, naming each offending line, when an include
goes upward or sideways, or when a library is missing from LAYERS below.

Usage: scripts/layers.py [checkout]      (default: the checkout this script sits in)
"""
import os
import re
import sys

# From the bottom up; libraries in one layer must not include each other.
LAYERS = [
    ["platform/install"],
    ["platform"],
    ["app/base"],
    ["windows/services", "app/model"],
    ["app/core", "pdf"],
    ["mainwindow/layout"],
    ["export", "windows/ui"],
    ["mainwindow/window"],
    ["app/startup"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def library_of(src, path):
    """The library a file belongs to, or None for the program's own files."""
    parts = os.path.relpath(os.path.dirname(path), src).split(os.sep)
    if parts == ["."]:
        return None
    for k in range(len(parts), 0, -1):
        if os.path.exists(os.path.join(src, *parts[:k], "CMakeLists.txt")):
            return "/".join(parts[:k])
    return parts[0]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    src = os.path.join(root, "src")
    rank = {lib: i for i, layer in enumerate(LAYERS) for lib in layer}

    files = []
    owner = {}  # header name -> libraries holding a header of that name
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith((".h", ".hpp", ".cpp")):
                path = os.path.join(folder, name)
                lib = library_of(src, path)
                files.append((path, lib))
                if name.endswith((".h", ".hpp")) and lib is not None:
                    owner.setdefault(name, set()).add(lib)

    problems = []
    libraries = {lib for _, lib in files if lib is not None}
    for lib in sorted(libraries - set(rank)):
        problems.append(f"{lib}: library not placed in a layer (scripts/layers.py, LAYERS)")

    for path, lib in files:
        if lib is None or lib not in rank:
            continue
        with open(path, errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                header = os.path.basename(m.group(1))
                for target in sorted(owner.get(header, ())):
                    if target == lib or target not in rank:
                        continue
                    if rank[target] > rank[lib]:
                        how = "upward"
                    elif rank[target] == rank[lib]:
                        how = "sideways"
                    else:
                        continue
                    rel = os.path.relpath(path, root)
                    problems.append(f"{rel}:{number}: {lib} includes {header} of {target} ({how})")

    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} problem(s)")
        return 1
    print(f"layer check: {len(libraries)} libraries in {len(LAYERS)} layers, every include goes down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
