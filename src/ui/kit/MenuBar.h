#pragma once

#include <string>
#include <vector>

#include "engine/canvas/Controls.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Words.h"

namespace kit {

/// One button of the menu bar.
struct MenuEntry {
  /// The button's object name, which the scripted player and tutorials use.
  std::string name;
  std::string picture;
  Words caption;
};

/// The six menus on the bottom bar: Items, Store, Hero, Chests, Map, More.
std::vector<MenuEntry> MainMenus();

/// The bar of menu buttons along the bottom of the menu area. The open menu's button wears a ring; each button can
/// carry a badge.
class MenuBar : public Component {
 public:
  /// Raised with the button's number when it is tapped.
  Event<int> OnPicked;

  /// The button that wears the ring; -1 for none.
  int Current() const { return current; }
  void SetCurrent(int button);
  Badge& BadgeOf(int button) const { return *entries.at(button).badge; }
  Button& ButtonOf(int button) const { return *entries.at(button).button; }
  int Count() const { return static_cast<int>(entries.size()); }

  void AddEntry(Button& button, Image& ring, Badge& badge);

 protected:
  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  /// Takes the bar's height for the way the screen is turned.
  void Fit();
  int fitted = -1;

  struct Parts {
    Ref<Button> button;
    Ref<Image> ring;
    Ref<Badge> badge;
  };

  std::vector<Parts> entries;
  int current = -1;
};

/// Builds the bar at the bottom of `stack` from `entries`.
MenuBar& BuildMenuBar(GameObject& parent, const std::vector<MenuEntry>& entries);

}  // namespace kit
