#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/OrderedMap.h"

class Archive;
class Component;
class GameObject;

/// The effect scripts that themed pickaxes carry, by name, so that the pickaxe wiring in data can give each pickaxe its
/// own. A script is a behaviour like any other: it subscribes when it starts and undoes what it changed when the
/// pickaxe object goes.
namespace PickaxeEffectScripts {

/// Whether a script of that name exists.
bool Has(std::string_view name);
/// Adds the script of that name to `object`; none for an unknown name.
Component* Attach(std::string_view name, GameObject& object);
/// Every script's name, for messages.
std::vector<std::string> Names();

}  // namespace PickaxeEffectScripts

/// The wiring table's section: which themed pickaxe uses which object template and power template, and which effect
/// scripts go on each. Checked as the content loads: the pickaxe must exist and every script must be known. Each row
/// sets the pickaxe's `pickaxePrefab`, its power and its scripts; a pickaxe without a row keeps the plain pickaxe and
/// the default power.
struct PickaxeWiringRow {
  /// Empty keeps the plain pickaxe template.
  std::string template_;
  /// The power's id and template; empty keeps the default power.
  std::string power, powerTemplate;
  bool spawnUnderRenderer = false;
  /// On the pickaxe's object, and on its power object.
  std::vector<std::string> scripts, powerScripts;

  void Describe(Archive& archive);
};
