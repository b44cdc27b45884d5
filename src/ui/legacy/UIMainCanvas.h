#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class FadeGUI;
class GameObject;
class Image;
class Label;

/// The access point to the main canvas's two full-screen fades: one behind the screens and one in front of
/// everything. The first one made in a scene stays the instance; a later one destroys itself. Sideways it also lays
/// the menus' ground under their share beside the wall, which the wall's camera leaves bare: where no menu stands
/// there (the prestige's show fades the view), the share shows a panel of its own rather than black, with what the
/// moment says (`SayOnGround`).
class UIMainCanvas : public Component {
 public:
  /// Behind the screens and the menu bar, over the world.
  static constexpr int BackgroundOrder = -5;
  /// In front of every screen and popup, under the reload overlay.
  static constexpr int ForegroundOrder = 32000;

  Ref<FadeGUI> backgroundFadeGUI;
  Ref<FadeGUI> foregroundFadeGUI;
  /// The ground of the menus' share, shown sideways only.
  Ref<Image> menuShareGround;
  /// The panel on the ground, and the picture and words on it.
  Ref<GameObject> groundPanel;
  Ref<Image> groundPicture;
  Ref<Label> groundWords;

  /// Shows `picture` and `words` on the ground's panel, where a moment that clears the menus' share says what is
  /// happening; `ClearGround` takes them away.
  static void SayOnGround(std::string_view picture, const std::string& words);
  static void ClearGround();

  /// None outside the main scene.
  static UIMainCanvas* instance() { return s_instance.Get(); }

  /// Builds the main canvas with its fades into the scene.
  static UIMainCanvas& Build();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  static inline Ref<UIMainCanvas> s_instance;
};
