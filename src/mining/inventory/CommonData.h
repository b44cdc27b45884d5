#pragma once

#include "content/ContentRef.h"
#include "foundation/FEntity.h"
#include "foundation/ScriptableSingleton.h"

class Archive;

/// The head of a block list's group that belongs to no biome. Its name term is set in its entry.
class BlockGroupEntity : public FEntity {
 public:
  void Describe(Archive& archive);
};

/// The entries that head the block lists' groups which belong to no biome: special, mythical and seasonal blocks. An
/// entry's id is the key under which the save remembers whether its group is open, and its name is the group's title.
class CommonData : public ScriptableSingleton<CommonData> {
 public:
  ContentRef<FEntity> specialBlocksTabGroup;
  ContentRef<FEntity> mythicalBlocksTabGroup;
  ContentRef<FEntity> seasonalBlocksTabGroup;

  void Describe(Archive& archive);
};
