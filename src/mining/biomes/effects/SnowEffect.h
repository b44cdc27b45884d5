#pragma once

#include <string>

#include "engine/scene/Component.h"

class GameObject;

/// The tundra in winter: while the winter season runs, a blizzard blows and a jingle plays as the player arrives.
class SnowEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/Tundra/Snow";

  Ref<GameObject> BlizzardGameObject;
  std::string JingleSoundEffect = "level_up";

 protected:
  void Start() override;
};

/// Builds the snow object: the behaviour and its blizzard, hidden until winter calls for it.
void BuildSnowEffect(GameObject& root);
