#pragma once

#include <string>

#include "engine/scene/Component.h"

class Button;
class Image;
class Label;
class RectTransform;
class UISetActive;
namespace kit {
class Bar;
}

/// The next goal, always in view on the wall: the upgrade the pickaxe in hand waits for after a prestige, else the
/// biome to open next with the blocks it asks for and how far the player has come, or, once every biome of the run is
/// open, the prestige and its picks. A tap opens the screen where the goal is met. It hangs at the right of the wall,
/// under the block-sync panel.
class UINextGoal : public Component {
 public:
  /// What the line says: the goal, the count towards it, the picture of what is counted and the share done.
  struct Goal {
    std::string title;
    std::string count;
    /// The count alone and the words for what is counted ("Dirt held", "Picks held"), which the card shows on lines
    /// of their own.
    std::string number, name;
    /// The block counted, for a goal of blocks.
    std::string block;
    std::string picture;
    float done = 0;
    /// The screen where it is met (the map, or the items for a pickaxe's upgrade) and its tab.
    std::string screen;
    int tab = 0;
  };

  /// The goal of the game as it stands; an empty title when there is none to show.
  static Goal Current();

  /// Opens the screen where the goal is met, at its tab.
  void OpenMap();
  /// A menu opened by any way (its button on the bar) while a goal that can be met now is met in it opens at that
  /// goal's tab: after a prestige the items open on the pickaxes, where the upgrade waits, not on the blocks.
  void OnScreenShown(std::string screen);

  /// The goal's card while it shows on the wall, for what must keep clear of it; none otherwise.
  static GameObject* ShownCard();
  /// The goal's place at the wall's right edge, kept whether a goal shows or not: the column that the cards which
  /// must keep clear of the wall's middle and the pickaxe line up under. None before the HUD is built.
  static RectTransform* Column();
  /// Puts the goal's count on the bar; a goal that counts something named ("Dirt held") has the name on a line of
  /// its own over the bar and the bare count on it, however narrow the card, so that the count always reads alike.
  void ShowCount(const Goal& goal);

  static void Build(GameObject& canvas);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Place(bool shown);
  static void BuildReadyMark(UINextGoal& goal, GameObject& card);

  Ref<GameObject> content;
  Ref<Label> title;
  Ref<Image> picture;
  Ref<kit::Bar> bar;
  /// The name of what is counted, over the bar.
  Ref<Label> nameLine;
  /// Shows the glow and the arrow while the goal can be met.
  Ref<UISetActive> readyMark;
  std::string shownPicture;
  std::string shownCount;
  Ref<GameObject> blockSyncPanel;
  int blockSyncSearchFrames = 0;
  float elapsed = 1;

  static inline Ref<UINextGoal> instance;
};
