#pragma once

#include <string>
#include <vector>

#include "engine/data/OrderedMap.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class BiomeData;

/// One kind of weather: particles let out around a point in front of the wall. Colours are "#rrggbb"; sizes and
/// speeds are in world units, where a wall tile is a little over one.
struct WeatherLook {
  std::string colorMin = "#ffffff", colorMax = "#ffffff";
  /// Opacity at the start of a particle's life; it fades out towards the end.
  float alpha = 0.8f;
  /// Light that adds to the picture (embers, sparks, fireflies) rather than covering it (snow, sand, leaves).
  bool glows = false;
  /// Round, soft-edged particles for big faint blobs (heat, light through water); otherwise crisp pixel flakes.
  bool soft = false;
  float rate = 10;
  float lifetimeMin = 4, lifetimeMax = 6;
  float speedMin = 0.5f, speedMax = 1;
  float sizeMin = 0.05f, sizeMax = 0.1f;
  /// A share of the world's gravity: positive falls, negative rises.
  float gravity = 0;
  /// Where the particles start, in a sphere of `radius`, and the way they set off, within `spread` degrees of it.
  float originX = 0, originY = 6, radius = 5;
  float directionX = 0, directionY = -1;
  float spread = 15;
  float spin = 0;

  void Describe(Archive& archive);
};

/// How travelling to a biome plays: a veil in the biome's colour comes over the screen, the biome changes behind
/// it and the veil lifts.
struct TransitionLook {
  /// The object template that runs the transition.
  std::string transitionTemplate = "Biomes/Transitions/Veil";
  /// Seconds from the start to the change of biome, and from the change until the veil has lifted.
  float startUpTime = 0.6f;
  float delayBeforeDestroy = 0.8f;
  std::string color = "#14121f";
  std::string sound = "biome_travel";

  void Describe(Archive& archive);
};

/// Everything that makes a biome look and sound like itself while the player is in it. None of it changes play.
struct BiomeLook {
  /// The wall's light: its colour and strength, and the ambient light that keeps the wall's edges readable.
  std::string lightColor = "#fff3dc";
  float lightIntensity = 1.35f;
  std::string ambientColor = "#29263a";
  std::vector<WeatherLook> weather;
  /// A quiet loop under the music; empty for none.
  std::string ambience;
  /// How hard things fall here, in metres a second squared: falling debris and cubes follow it.
  float gravity = 9.8f;
  /// The template of the biome's own effect (its water, rain or light), set under the look; empty for none.
  std::string effect;
  TransitionLook transition;

  void Describe(Archive& archive);
};

/// The look of every biome, by biome id.
class BiomeEffectData : public ScriptableSingleton<BiomeEffectData> {
 public:
  OrderedMap<std::string, BiomeLook> biomeLooks;

  /// The biome's look; none for a biome without one.
  const BiomeLook* LookFor(const BiomeData& biome) const;

  void Describe(Archive& archive);
};
