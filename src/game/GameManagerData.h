#pragma once

#include <vector>

#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"
#include "mining/BlockSaveData.h"

class Archive;

/// The hero button's two pictures for one shield look the player chose: the plain one, and the one a runic subscriber
/// sees.
struct HUDShieldIconConfig {
  RududozeState playerShieldState = RududozeState::None;
  Picture eliteSprite;
  Picture defaultSprite;

  void Describe(Archive& archive);
};

/// The game's own authored settings that no single feature owns.
class GameManagerData : public ScriptableSingleton<GameManagerData> {
 public:
  /// One row a shield look, `None` (the look switched off) among them.
  std::vector<HUDShieldIconConfig> hudShieldIconConfigs;

  void Describe(Archive& archive);
};
