#pragma once

#include <memory>
#include <string>

#include "ui/UIScreenManager.h"

class GearItem;
class Image;
class Label;
class PPSItem;
class UILayoutRebuilder;
struct Leaderboard;

/// Explains one tile of the gear inventory: its name or tier title, its level, what it adds to PPS (for a boss
/// trophy the wins, the next trophy and the player's rank among the boss's slayers), and a padlock while it is not
/// owned.
class UIGearInfoPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "GearInfoPopup";

  /// The three texts the popup shows; an empty level is hidden.
  struct Texts {
    std::string name, level, effect;
  };
  /// What the popup says about the tile, by its kind.
  static Texts TextsFor(const GearItem& gear);
  /// The backend statistic that ranks the slayers of the boss behind boss gear; empty for any other gear.
  static std::string BossLeaderboard(const GearItem& gear);

  void SetGearItem(const GearItem& gear);
  void Show() override;

  void Wire(Image& glow, Image& icon, Label& name, Label& level, Label& effect, Label& rank, GameObject& lockRoot);

 private:
  /// The read of the boss's leaderboard around the player; an answer after the popup closed changes nothing.
  void LeaderboardCallback(std::shared_ptr<const Leaderboard> result);

  /// Behind the icon: the tier glow of a piece of gear.
  Ref<Image> itemGlow;
  Ref<Image> icon;
  Ref<Label> nameText, levelText, effectText, leaderboardText;
  Ref<GameObject> lockRoot;
};

/// The description of an item that carries popup text, opened from its store row or its inventory icon.
class UIPPSItemInfoPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "PPSItemInfoPopup";

  void Setup(const PPSItem& ppsItemToSet);
  void Show() override;

  void Wire(Image& image, Label& title, Label& description, Label& value);

 private:
  const PPSItem* ppsItem = nullptr;
  Ref<Image> image;
  Ref<Label> titleText, descriptionText, valueText;
};

/// A mythical machine: its level, what it is, and the gain of its next level (opened from its store row) or what it
/// gives now (opened from the inventory).
class UIMythicalBlockPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "MythicalBlockPopup";

  /// Set before `AssignItem`: the inventory shows the machine as it stands, the store its next level.
  bool IsInventoryPopup = false;

  void AssignItem(const PPSItem& machine);
  void UpdateView();
  void Show() override;

  void Wire(Image& icon, Label& name, Label& level, Label& description, GameObject& gain, Label& gainText,
            UILayoutRebuilder& descriptionLayout);

 private:
  void UpdatePresentation(int32_t level, const std::string& effectValue, const std::string& ppsValue);

  const PPSItem* ppsItem = nullptr;
  Ref<Image> iconImage;
  Ref<Label> nameText, levelText, descriptionText, deltaText;
  /// The gain line's card.
  Ref<GameObject> benefitsDivider;
  /// Lays out the column that holds the description once its texts change, so the popup never shows a stale height.
  Ref<UILayoutRebuilder> descriptionLayout;
};

/// Registers the templates of the three popups.
void RegisterGearInfoPopups();
