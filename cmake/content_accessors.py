#!/usr/bin/env python3
"""Writes the named accessors of the content classes from the tables in data/content/.

usage: content_accessors.py CONTENT_FOLDER OUTPUT_FOLDER

Each accessor is a static function of its class named like the entry's key in the table; its id is that name in lower
case. Entries of derived classes get their base class's accessor. Families are expanded as the loader expands them.
"""
import json
import pathlib
import sys

# The class of each file section, mapped to the class that carries its accessors.
ACCESSOR_CLASS = {
    "AchievementEntity": "AchievementEntity",
    "AscensionSkillEntity": "AscensionSkillEntity",
    "AddedChestSlotAscensionSkillEntity": "AscensionSkillEntity",
    "AscensionAbilitySlotSkillEntity": "AscensionSkillEntity",
    "MasterOfTheMarketAscensionSkillEntity": "AscensionSkillEntity",
    "MasterofRoadsandPortalsAscensionSkillEntity": "AscensionSkillEntity",
    "PearlCollectorAscensionSkillEntity": "AscensionSkillEntity",
    "BiomeData": "BiomeData",
    "PlainBiomeData": "BiomeData",
    "TundraBiomeData": "BiomeData",
    "RududozeBiomeData": "BiomeData",
    "SunBiomeData": "BiomeData",
    "BlightedBiomeData": "BiomeData",
    "BlockData": "BlockData",
    "RunicBlockData": "BlockData",
    "ArtifactBlockData": "BlockData",
    "AscensionBlockData": "BlockData",
    "PPSItem": "PPSItem",
    "BossPPSItem": "PPSItem",
    "MythicalMachinePPSItem": "PPSItem",
    "MobData": "MobData",
    "PickaxeData": "PickaxeData",
    "CustomPickaxeData": "PickaxeData",
    "SeasonEntity": "SeasonEntity",
    "StatusEffectEntity": "StatusEffectEntity",
}
CLASSES = sorted(set(ACCESSOR_CLASS.values()))


def equipment_ids(family):
    renames = family.get("renames", {})
    for slot in family["slots"]:
        for material, entry in family["materials"].items():
            if any(slot in family["sets"][name] for name in entry["sets"]):
                item = f"{material}_{slot}"
                yield renames.get(item, item)


def collect(folder):
    names = {name: [] for name in CLASSES}
    for path in sorted(pathlib.Path(folder).rglob("*.json")):
        table = json.loads(path.read_text())
        for section, entries in table.items():
            if section in ACCESSOR_CLASS:
                names[ACCESSOR_CLASS[section]].extend(entries)
        if "equipment" in table:
            names["PPSItem"].extend(equipment_ids(table["equipment"]))
        if "biomeTable" in table:
            names["PPSItem"].extend(table["biomeTable"].get("items", []))
        if "pickaxeLadder" in table:
            for group in table["pickaxeLadder"]["biomes"]:
                names["PickaxeData"].extend(group["rungs"])
    return names


def main(folder, output):
    output = pathlib.Path(output)
    output.mkdir(parents=True, exist_ok=True)
    names = collect(folder)
    definitions = ['#include "content/ContentAccessor.h"']
    for cls in CLASSES:
        definitions.append(f'#include "{HEADERS[cls]}"')
    for cls in CLASSES:
        lines = ["// Written by the build from data/content/; edit the tables, not this file.", " public:"]
        lines += [f"  static {cls}* {name}();" for name in names[cls]]
        lines.append(" private:")
        lines += [f"  static inline Ref<{cls}> _{name.lower()};" for name in names[cls]]
        write(output / f"{cls}Accessors.inc", "\n".join(lines) + "\n")
        definitions += [
            f'{cls}* {cls}::{name}() {{ return ContentAccessor::Find(_{name.lower()}, "{name.lower()}"); }}'
            for name in names[cls]
        ]
    write(output / "ContentAccessors.cpp", "\n".join(definitions) + "\n")


HEADERS = {
    "AchievementEntity": "progression/AchievementEntity.h",
    "AscensionSkillEntity": "progression/SkillEntity.h",
    "BiomeData": "mining/BiomeData.h",
    "BlockData": "mining/BlockData.h",
    "MobData": "chests_bosses/MobData.h",
    "PPSItem": "game/PPSItem.h",
    "PickaxeData": "pickaxes/PickaxeData.h",
    "SeasonEntity": "events/SeasonEntity.h",
    "StatusEffectEntity": "abilities/StatusEffectEntity.h",
}


def write(path, text):
    # Leave an unchanged file alone so that nothing is rebuilt for nothing.
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
