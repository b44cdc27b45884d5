#!/usr/bin/env python3
"""Refuses includes that point up out of the game's lowest layers, as the build's layer check.

The engine and the services are fenced by the compiler: their targets cannot see the game's headers. The save, the
foundation and the tutorials share the game's library, so this script fences them instead, before the game compiles:

- the save may not include screens, scenes or online code: what a reset or a load needs of those, the game above
  hands it (GameResetSteps);
- the foundation includes the engine, the services and itself, and beyond them only the headers listed here, each
  for the reason given beside it;
- the tutorials are asked only by the files listed here, for the reason beside each, and only through the tutorial
  headers listed with it. What a feature merely has to tell a tutorial it raises as an event of its own, which the
  tutorial subscribes to. A listed file that no longer includes one of its headers is refused too, so the list stays
  what the game needs. The compiler fences the same files (fence_folder in CMakeLists.txt reads them from here).

docs/architecture.md lists the same.

Usage: check_layers.py SOURCE_DIR (the project's src/). Exits 1, naming each include it refuses.
       check_layers.py --tutorial-callers prints the files that may include a tutorial, one a line.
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

# The files outside tutorials/ that include a tutorial header: (file under src/, the tutorial headers it includes, why).
TUTORIAL_CALLERS = [
    ("app/Features.cpp", ["TutorialFeature"], "registers the tutorials' templates, as it does every feature's"),
    ("content/ContentKinds.cpp", ["TutorialEntity"], "makes the definitions and their configuration content, as it does every subsystem's"),
    ("save/legacy/LegacyImport.cpp", ["TutorialEntity"], "the tutorials an old save had done, by their old numbers"),
    ("game/GameData.cpp", ["FTETutorial_1", "TutorialController", "UITutorialManager"],
     "the start makes the tutorials' manager and controller and starts the first tutorial"),
    ("game/GameDataPrestige.cpp", ["PickaxeUpgradeTutorial"], "the first prestige starts the pickaxe upgrade tutorial"),
    ("game/GameDataTimeAway.cpp", ["TutorialController", "TutorialEntity"], "time away is paid at once during the first two tutorials"),
    ("game/GameDataChests.cpp", ["TutorialController"], "hidden eggs only once normal chests open"),
    ("game/GameLogic.cpp", ["TutorialController"], "no version popup before normal chests open"),
    ("game/store/GearStoreItem.cpp", ["TutorialController"], "seasonal gear only once normal chests open"),
    ("ui/UIScreenManager.cpp", ["TutorialController", "TutorialEntity", "UITutorialManager"],
     "the overlay goes with the screens; no swipes before the biome tutorial is done"),
    ("ui/UIPlayerEquipMenuScreen.cpp", ["TutorialController"], "the skill tree tab stays shut until its gate opens"),
    ("ui/gates/UIFeatureGates.cpp", ["TutorialController"], "the season gate waits for normal chests and, where asked, the furnace"),
    ("ui/social/UISocialTab.cpp", ["TutorialController"], "the daily reward and the season's button wait for normal chests"),
    ("abilities/ui/UIAbilityScreen.cpp", ["TutorialController", "UIFTEFinger"],
     "the quest tracker's canvas is left alone until bosses open; upright the slots rise for a hand pointing into the bar"),
    ("pickaxes/power/PickaxePowerController.cpp", ["TutorialController", "TutorialEntity"], "the power meter does not drain during the fire tutorial"),
    ("pickaxes/ui/UIPickaxeStoreTab.cpp", ["TutorialController"], "seasonal pickaxes only once normal chests open"),
    ("mining/biomes/Biome.cpp", ["TutorialController"], "seasonal mobs only once normal chests open"),
    ("mining/biomes/ui/UIBiomeSelectScreen.cpp", ["FTETutorial_8", "UITutorialManager"], "tells the biome tutorial that the map opened"),
    ("mining/inventory/UIBlockInventoryTab.cpp", ["TutorialController"], "the season's blocks only once normal chests open"),
    ("chests_bosses/bosses/BossControllerNew.cpp", ["TutorialController", "TutorialEntity", "UITutorialManager"],
     "bosses wait for their gate; the boss tutorial's cheap summon, its first boss and its summoning step"),
    ("chests_bosses/chests/ChestData.cpp", ["TutorialController"], "what the free slot holds before normal chests open"),
    ("chests_bosses/chests/ChestDrops.cpp", ["TutorialController", "TutorialEntity"],
     "what chests roll before normal chests open; a chest bought that early marks the artifacts seen"),
    ("chests_bosses/chests/ChestDiscoverController.cpp", ["TutorialController", "TutorialEntity"],
     "discovery waits for its gate; the chest hunt's tutorial always finds its own chest"),
    ("chests_bosses/chests/ui/UIChestDiscover.cpp", ["TutorialController"], "the quest tracker shows with bosses and discovery, again at each change"),
    ("chests_bosses/chests/ui/UIChestInfoPopup.cpp", ["TutorialController", "TutorialEntity"], "artifacts stay hidden until seen"),
    ("chests_bosses/chests/ui/UIChestStoreTab.cpp", ["FTETutorial_7", "TutorialController", "UITutorialManager"],
     "tells the chest-store tutorial where the free chest is and when the tab closes; the seasonal chest and discovery wait for their gates"),
    ("chests_bosses/mobs/MobControllerNew.cpp", ["TutorialController"], "chest creeps wait for discovery, summoned mobs for the skill tree"),
    ("progression/artifacts/ui/UIArtifactTab.cpp", ["TutorialController", "TutorialEntity"], "the tab marks the artifacts seen"),
    ("events/EventController.cpp", ["TutorialController", "TutorialEntity"],
     "no event popup during the first two tutorials, no expiring notice before normal chests open"),
    ("events/ui/UIEventPopups.cpp", ["TutorialController"], "the event popups wait for normal chests"),
    ("events/ui/UISeasonalScreens.cpp", ["TutorialController"], "the season and badge gates wait for normal chests and the furnace, again at each change"),
    ("events/dailyrewards/ui/UIDailyRewards.cpp", ["TutorialController"], "no daily reward before normal chests open"),
    ("events/quests/ui/UIQuestTab.cpp", ["TutorialController"], "the chest quest row waits for discovery"),
    ("events/scrolls/ScrollEventController.cpp", ["TutorialController"], "scrolls show only once normal chests open"),
    ("activities/furnace/FurnaceController.cpp", ["TutorialController"], "the automatic slots wait for the furnace's gate"),
    ("activities/furnace/ui/UIFurnaceTab.cpp", ["TutorialController"], "the furnace's tab waits for its gate"),
    ("activities/furnace/ui/UIFurnaceTutorial.cpp", ["TutorialController", "TutorialEntity", "UIFTEFinger"],
     "the furnace's own tutorial: its definition, its completion and a finger"),
    ("activities/picksync/PickSyncController.cpp", ["TutorialController", "TutorialEntity"], "the block-sync chest is cheap during its tutorial"),
    ("activities/picksync/ui/UIBlockSyncTab.cpp", ["FTETutorial_6", "TutorialController", "TutorialEntity", "UITutorialManager"],
     "hides the panel during the first three tutorials; tells the block-sync tutorial of the panel and asks it whether the panel may open"),
    ("platform/notifications/NotificationController.cpp", ["TutorialController", "TutorialEntity"],
     "boss reminders wait for bosses, the first-time reminders for the chest-store tutorial; the reminder question "
     "waits until the tutorials are done"),
    ("platform/rating/UIRatePopup.cpp", ["TutorialController", "TutorialEntity"], "no rating prompt during the ability tutorial"),
]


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


def tutorial_includes(src, path):
    """The tutorial headers a file includes, by their names under tutorials/, whether written from src/ or from the
    file's own folder."""
    tutorials = src / "tutorials"
    for number, header in includes(path):
        if "tutorials/" not in header:
            continue  # from outside the folder, no other spelling reaches it
        beside = (path.parent / header).resolve()
        found = beside if beside.exists() else (src / header).resolve()
        if found.is_relative_to(tutorials):
            yield number, header, found.relative_to(tutorials).with_suffix("").as_posix()


def check_tutorial_callers(src):
    listed = {name: headers for name, headers, _ in TUTORIAL_CALLERS}
    for name in listed:
        if not (src / name).is_file():
            yield f"src/{name}: listed as including a tutorial, but there is no such file: take it off the list"
    for path in sources(src):
        name = path.relative_to(src).as_posix()
        if name.startswith("tutorials/"):
            continue
        included = set()
        for number, header, tutorial in tutorial_includes(src, path):
            included.add(tutorial)
            if tutorial not in listed.get(name, []):
                yield f"{path.relative_to(src.parent)}:{number}: includes a tutorial, \"{header}\""
        for tutorial in listed.get(name, []):
            if tutorial not in included:
                yield f"src/{name}: listed as including \"tutorials/{tutorial}.h\", which it does not: take it off the list"


def main():
    if sys.argv[1:] == ["--tutorial-callers"]:
        print("\n".join(f"src/{name}" for name, _, _ in TUTORIAL_CALLERS))
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    src = pathlib.Path(sys.argv[1]).resolve()
    refused = [*check_save(src), *check_foundation(src), *check_tutorial_callers(src)]
    for line in refused:
        print(line, file=sys.stderr)
    if refused:
        print("The save and the foundation include only what lies below them, and only the files listed in "
              "cmake/check_layers.py include a tutorial; see docs/architecture.md.", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
