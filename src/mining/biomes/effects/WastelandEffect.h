#pragma once

#include <string>

#include "engine/scene/Component.h"

class AudioSource;
class GameObject;

/// The wasteland's welcome: a far siren over a counter's crackle, heard once on arrival on a lent source, under the
/// biome's own wind. Silent when every source is lent.
class WastelandEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/Wasteland/Arrival";

  std::string AmbientAudioClip = "amb_wasteland";

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  AudioSource* source = nullptr;
};

void BuildWastelandEffect(GameObject& root);
