/*
 * Names each field of the biome looks for the archive and finds a look by its biome's id. The
 * descriptions nest: the table holds looks, and a look holds its weathers and its transition.
 */
#include "mining/biomes/effects/BiomeLook.h"

#include "engine/data/Archive.h"
#include "mining/BiomeData.h"

void WeatherLook::Describe(Archive& archive) {
  archive("colorMin", colorMin);
  archive("colorMax", colorMax);
  archive("alpha", alpha);
  archive("glows", glows);
  archive("soft", soft);
  // Rate times lifetime gives the number in the air: 10 a second living up to 6 seconds is at most
  // about 60, under the cap of 400 set in `MakeWeather`.
  archive("rate", rate);
  archive("lifetimeMin", lifetimeMin);
  archive("lifetimeMax", lifetimeMax);
  archive("speedMin", speedMin);
  archive("speedMax", speedMax);
  archive("sizeMin", sizeMin);
  archive("sizeMax", sizeMax);
  archive("gravity", gravity);
  archive("originX", originX);
  archive("originY", originY);
  archive("radius", radius);
  archive("directionX", directionX);
  archive("directionY", directionY);
  archive("spread", spread);
  archive("spin", spin);
}

void TransitionLook::Describe(Archive& archive) {
  archive("transitionTemplate", transitionTemplate);
  archive("startUpTime", startUpTime);
  archive("delayBeforeDestroy", delayBeforeDestroy);
  archive("color", color);
  archive("sound", sound);
}

void BiomeLook::Describe(Archive& archive) {
  archive("lightColor", lightColor);
  archive("lightIntensity", lightIntensity);
  archive("ambientColor", ambientColor);
  archive("weather", weather);
  archive("ambience", ambience);
  // Metres a second squared, unlike the weather's key of the same name, which is a share.
  archive("gravity", gravity);
  archive("effect", effect);
  archive("transition", transition);
}

const BiomeLook* BiomeEffectData::LookFor(const BiomeData& biome) const {
  const auto found = biomeLooks.find(biome.id);
  // The pointer leads into the table itself, so it is borrowed, not owned.
  return found == biomeLooks.end() ? nullptr : &found->second;
}

void BiomeEffectData::Describe(Archive& archive) { archive("biomeLooks", biomeLooks); }
