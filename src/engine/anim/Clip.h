#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"

class GameObject;

/// A value over time, through keyframes; between two keys it follows the first key's easing.
class Curve {
 public:
  struct Key {
    float time;
    float value;
    Ease ease = Ease::InOutSine;
  };

  Curve() = default;
  Curve(std::initializer_list<Key> keys) : keys(keys) {}
  /// Keys in time order.
  explicit Curve(std::vector<Key> keys) : keys(std::move(keys)) {}
  static Curve Constant(float value) { return {{0, value}}; }

  /// Before the first key the first value holds, after the last key the last.
  float Evaluate(float time) const;
  float Length() const { return keys.empty() ? 0 : keys.back().time; }

 private:
  std::vector<Key> keys;
};

/// Writes one animated value to an object.
using AnimatedProperty = std::function<void(GameObject& object, float value)>;

/// A named, authored motion: curves that drive properties of an object and its descendants, and events at set times.
/// Properties are named ("scale", "x", "y", "rotation", "active", and what other parts register, such as "alpha").
class Clip {
 public:
  struct Track {
    std::string path;  // of the descendant, empty for the animated object itself
    std::string property;
    Curve curve;
  };
  struct Marker {
    float time;
    std::string name;
  };

  std::string name;
  /// When none is given, the longest curve's.
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Marker> events;

  float Length() const;

  /// Lets clips animate a property of that name, for instance a canvas group's alpha.
  static void RegisterProperty(std::string name, AnimatedProperty write);
  /// Throws for an unknown property name.
  static const AnimatedProperty& Property(std::string_view name);
};

using ClipPtr = std::shared_ptr<const Clip>;
