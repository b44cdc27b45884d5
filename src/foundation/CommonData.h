#pragma once

#include "engine/core/Tracked.h"
#include "foundation/FEntity.h"
#include "foundation/ScriptableSingleton.h"

/// Entries that the block-selection screen uses as the heads of its tabs.
/// Nothing in the game uses it yet.
class CommonData : public ScriptableSingleton<CommonData> {
 public:
  Ref<FEntity> specialBlocksTabGroup;
  Ref<FEntity> mythicalBlocksTabGroup;
  Ref<FEntity> seasonalBlocksTabGroup;
};
