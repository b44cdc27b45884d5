/*
 * Samples keyframe curves, works out how long a clip lasts, and looks up the function that writes
 * a named property. A curve finds the two keys around a time and blends their values through the
 * easing functions. The property table is shared by all clips and built on first use, and
 * registering a name again replaces its writer.
 */
#include "engine/anim/Clip.h"

#include <map>
#include <stdexcept>

#include "engine/scene/GameObject.h"

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t index = 1; index < keys.size(); ++index) {
    const Key& from = keys[index - 1];
    const Key& to = keys[index];
    // The test is strict, so where later keys share a time the last one wins: with keys at 0, 1
    // and 1, time 1 gives the third key's value.
    if (time < to.time) {
      const float span = to.time - from.time;
      return Lerp(from.value, to.value, ::Evaluate(from.ease, span > 0 ? (time - from.time) / span : 1));
    }
  }
  return keys.back().value;
}

float Clip::Length() const {
  if (length > 0) return length;
  float longest = 0;
  for (const Track& track : tracks) longest = std::max(longest, track.curve.Length());
  // Events count too: one at 2 s, after curves that end at 1.5 s, makes the clip 2 s long.
  for (const Marker& marker : events) longest = std::max(longest, marker.time);
  return longest;
}

namespace {

std::map<std::string, AnimatedProperty, std::less<>>& Properties() {
  static std::map<std::string, AnimatedProperty, std::less<>> properties = {
      {"scale", [](GameObject& object, float value) { object.GetTransform().SetLocalScale(Vec3(value)); }},
      {"x",
       [](GameObject& object, float value) {
         // Only one coordinate is replaced, so tracks for x and y on the same object do not undo
         // each other.
         Vec3 position = object.GetTransform().LocalPosition();
         position.x = value;
         object.GetTransform().SetLocalPosition(position);
       }},
      {"y",
       [](GameObject& object, float value) {
         Vec3 position = object.GetTransform().LocalPosition();
         position.y = value;
         object.GetTransform().SetLocalPosition(position);
       }},
      {"rotation", [](GameObject& object, float value) { object.GetTransform().SetLocalEulerAngles({0, 0, value}); }},
      {"active", [](GameObject& object, float value) { object.SetActive(value >= 0.5f); }},
  };
  return properties;
}

}  // namespace

void Clip::RegisterProperty(std::string name, AnimatedProperty write) {
  Properties().insert_or_assign(std::move(name), std::move(write));
}

const AnimatedProperty& Clip::Property(std::string_view name) {
  const auto found = Properties().find(name);
  if (found == Properties().end()) throw std::invalid_argument(fmt::format("no animated property \"{}\"", name));
  return found->second;
}
