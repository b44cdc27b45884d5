#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "mining/biomes/effects/BiomeLook.h"

class AudioSource;
class GameObject;

/// The current biome's look while it stands: it lights the wall in the biome's colours, lets its weather fall or
/// rise in front of it, and plays its music with a quiet loop beneath. The creator sets `look` before it starts.
class BiomeAmbience : public Component {
 public:
  BiomeLook look;
  std::string music;

  /// Has the music and the loop made beside whatever is built between now and `Start`, once `look` and `music` are
  /// set.
  void PrepareSound() const;
  /// Stops the loop and lets go of its sound; the source goes back to the pool as the look goes.
  void StopLoop();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyLight();
  void StartSound();
  Routine StartLoop();

  AudioSource* ambienceSource = nullptr;
};

/// Lets a weather fall or rise under `parent`, already under way.
GameObject& MakeWeather(GameObject& parent, const WeatherLook& weather);

/// The template of the look object: the behaviour alone; the weather is added once the look is known.
void BuildBiomeAmbience(GameObject& root);
