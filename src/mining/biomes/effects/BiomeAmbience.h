#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "mining/biomes/effects/BiomeLook.h"

class AudioSource;
class GameObject;
class RandomChanceEventHelper;

/// The current biome's look while it stands: it lights the wall in the biome's colours, lets its weather fall or
/// rise in front of it, and plays its music with a quiet loop beneath. The creator sets `look` before it starts.
class BiomeAmbience : public Component {
 public:
  /// Every this many game seconds the tunnel may make a sound of its own, with the murmur's chance.
  static constexpr double MURMUR_SECONDS = 9;
  static constexpr double MURMUR_CHANCE = 0.4;

  BiomeLook look;
  std::string music;
  /// Rolls for a murmur and, when it comes, picks which; the template wires it.
  Ref<RandomChanceEventHelper> murmur;

  /// Has the music and the loop made beside whatever is built between now and `Start`, once `look` and `music` are
  /// set.
  void PrepareSound() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyLight();
  void StartSound();
  Routine Murmurs();

  AudioSource* ambienceSource = nullptr;
};

/// Lets a weather fall or rise under `parent`, already under way.
GameObject& MakeWeather(GameObject& parent, const WeatherLook& weather);

/// The template of the look object: the behaviour and its murmurs (a pebble falling, a drop landing, and a glint in
/// the rock that luck makes likelier); the weather is added once the look is known.
void BuildBiomeAmbience(GameObject& root);
