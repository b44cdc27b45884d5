#!/usr/bin/env python3
"""Refuses includes that point up out of the game's lowest layers, as the build's layer check.

The engine and the services are fenced by the compiler: their targets cannot see the game's headers. The save and
the foundation share the game's library, so this script fences them instead, before the game compiles:

- the save may not include screens, scenes or online code: what a reset or a load needs of those, the game above
  hands it (GameResetSteps);
- the foundation includes the engine, the services and itself, and beyond them only the headers listed here, each
  for the reason given beside it. docs/architecture.md lists the same.

Usage: check_layers.py SOURCE_DIR (the project's src/). Exits 1, naming each include it refuses.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

# What the save may not reach, each with what it is.
SAVE_REFUSES = [
    (re.compile(r"^online/"), "online code"),
    (re.compile(r"(^|/)ui/|(^|/)UI[A-Z][^/]*$"), "a screen"),
    (re.compile(r"^app/|^(?!engine/).*Scene[^/]*$|^game/StartupScreen\.h$"), "a scene"),
]

# The foundation's includes beyond engine/, services/ and foundation/: (including file, included headers, why).
FOUNDATION_ALLOWS = [
    ("SingletonBehaviour.h", r"game/GameLogicFlags\.h", "no controller is made while the game quits"),
    ("Common.h", r"save/FObscured\.h", "the masked values"),
    ("QuorvelTime.h", r"save/FObscured\.h", "the clock keeps its server time masked"),
    ("QuorvelTime.cpp", r"online/servertime/PFServerTime\.h", "the backend is one of the clock's two time sources"),
    ("QuorvelTime.cpp", r"game/SceneController\.h", "the backend's turn waits for the main scene"),
    ("InventoryController.cpp", r"save/SaveData\.h", "the reward inbox lives in the save"),
    ("InventoryController.cpp", r"online/userdata/PFUserData\.h", "the inbox tells the user data of each change"),
    ("ItemDefinition.h", r"content/ContentRef\.h", "an item names its chest by content id"),
    ("ItemDefinition.cpp", r"chests_bosses/ChestEntity\.h", "an item may be a chest"),
    ("Extensions.cpp", r"economy/RewardData\.h", "the special-offer lookup by store product"),
    ("Localizer.cpp", r".*", "the term lookup names the members of every subsystem's enumerations"),
    ("ResourceManager.cpp", r"presentation/.*|ui/legacy/.*", "the resource hub holds the sounds, the camera and the GUI parts"),
]
FOUNDATION_OWN = re.compile(r"^(engine|services|foundation)/")


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".cpp"))


def includes(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        found = INCLUDE.match(line)
        if found:
            yield number, found.group(1)


def check_save(src):
    for path in sources(src / "save"):
        for number, header in includes(path):
            for pattern, what in SAVE_REFUSES:
                if pattern.search(header):
                    yield f"{path.relative_to(src.parent)}:{number}: includes {what}, \"{header}\""


def check_foundation(src):
    for path in sources(src / "foundation"):
        for number, header in includes(path):
            if FOUNDATION_OWN.match(header):
                continue
            if any(path.name == name and re.fullmatch(allowed, header) for name, allowed, _ in FOUNDATION_ALLOWS):
                continue
            yield f"{path.relative_to(src.parent)}:{number}: includes \"{header}\", above the foundation"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    src = pathlib.Path(sys.argv[1]).resolve()
    refused = [*check_save(src), *check_foundation(src)]
    for line in refused:
        print(line, file=sys.stderr)
    if refused:
        print("The save and the foundation include only what lies below them; see docs/architecture.md.", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
