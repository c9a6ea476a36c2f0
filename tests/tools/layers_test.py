#!/usr/bin/env python3
"""Checks that each folder of the game includes only its own headers and those of the folders below it.

Usage: layers_test.py REPOSITORY_ROOT. Prints every include that reaches up or sideways and exits 1."""
import os
import re
import sys

# From the ground up; a folder may use itself and every folder listed for it.
ALLOWED = {
    "engine": [],
    "levels": ["engine"],
    "board": ["engine", "levels"],
    "platform": ["engine", "levels"],
    "localisation": ["engine", "levels", "board", "platform"],
    "play": ["engine", "levels", "board", "platform", "localisation"],
    "rewards": ["engine", "levels", "board", "platform", "localisation", "play"],
    "menus": ["engine", "levels", "board", "platform", "localisation", "play", "rewards"],
    "editor": ["engine", "levels", "board", "platform", "localisation", "play", "rewards"],
    "app": ["engine", "levels", "board", "platform", "localisation", "play", "rewards", "menus", "editor"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
LINK = re.compile(r"target_link_libraries\(\s*(\S+)\s+(.*?)\)", re.S)


def source_files(folder):
    for here, _, files in os.walk(folder):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(here, name)


def main():
    root = sys.argv[1]
    layers = set(ALLOWED)
    faults = []
    for folder, below in ALLOWED.items():
        allowed = set(below) | {folder}
        for path in source_files(os.path.join(root, folder)):
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1) in layers and m.group(1) not in allowed:
                        faults.append(f"{os.path.relpath(path, root)}:{number}: {folder} includes {m.group(1)}")
        # The libraries a folder links follow the same table.
        cmake = os.path.join(root, folder, "CMakeLists.txt")
        if os.path.exists(cmake):
            with open(cmake, encoding="utf-8") as f:
                for target, libs in LINK.findall(f.read()):
                    for lib in re.findall(r"[A-Za-z_]+", libs):
                        if lib in layers and lib not in allowed:
                            faults.append(f"{folder}/CMakeLists.txt: {target} links {lib}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} uses break the layers (engine; levels; board and platform; localisation; "
              "play; rewards; menus and editor; app)")
        return 1
    print("every folder uses only the folders below it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
