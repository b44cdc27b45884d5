#pragma once

#include <string>

#include "engine/scene/Component.h"

class AudioSource;
class GameObject;
class RainEffect;

/// The jungle's rain, which comes on some visits and not on others: as it starts it draws a number in [0, 1), and when
/// that is above `ChanceOfRainPercent` the rain falls against the wall, splashing where it lands, drops run down the
/// lens and the rain's loop plays; otherwise the visit stays dry.
class RainForestEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/Jungle/Rain";

  /// The rain's particles, off until it rains.
  Ref<GameObject> pRain;
  /// The looping sound of the rain, played on a borrowed source.
  std::string RainLoop;
  float ChanceOfRainPercent = 0.5f;

  bool IsRaining() const { return raining; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StartLoop();

  bool raining = false;
  AudioSource* loopSource = nullptr;
  void WetTheLens();

  /// The main camera's lens drops, when this rain switched them on, and what they were set to before.
  Ref<RainEffect> lensDrops;
  int lensLayers = 0;
  float lensIntensity = 0, lensSize = 0;
};

/// Builds the rain object: the behaviour, the drops and their splashes, and what they land on.
void BuildRainForestEffect(GameObject& root);
