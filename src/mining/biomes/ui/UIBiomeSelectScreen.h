#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/UISubcanvas.h"

class Biome;
class BiomeData;
class BlockData;
class Button;
class FlybyPopup;
class Label;
class SaveData;
namespace kit {
class ListRow;
struct Words;
}  // namespace kit

/// The repeating picture of a biome's wall: the tile of the first block of its table that has one, or none.
SpritePtr BiomeWallTile(const BiomeData& biome);

/// One biome on the map: its picture and name, and what stands between the player and it (a price, a lock, a prestige
/// level, a coming-soon mark). A tap travels to it when unlocked, or buys it when it is the next one.
class UIBiomeButton : public Component {
 public:
  /// After this many refused taps in a row the player is told why.
  static constexpr int ErrorsBeforeMessage = 6;
  /// How long a refusal's fly-by message stays up.
  static constexpr float FlybySeconds = 2.5f;

  const BiomeData* biomeData = nullptr;
  Biome* biome = nullptr;
  /// Every earlier biome of the main chain is unlocked; refreshed by each view update.
  bool havePrevBiomes = false;
  /// Refused taps since the last message.
  int errorCount = 0;

  void Setup(Biome& biomeToSet, const BiomeData& definition);
  /// Shows or hides the button for the player's progress, then updates the view.
  void Refresh(bool previousBiomeUnlocked);
  void Activate();
  void Deactivate();
  void UpdateView();
  /// The price line: what the player has of the price's block against the price, in warning red while short.
  void UpdateBlockCount();
  void CheckUpdateBlock(const BlockData& block, int64_t count);
  void OnBiomeClick();
  void UnlockBiome();
  /// Shows the button as a plain picture, for a save shown outside the map: its name, its status line (the price, the
  /// lock, the prestige note) and its tap area go; the picture and the drifting wall stay.
  void SetForSaveConflictDisplay();
  /// The biome's button as `save` would show it on the map (upgraded or not), built under `parent` in that display.
  static UIBiomeButton& CreateForSaveConflictDisplay(GameObject& parent, const BiomeData& definition,
                                                     const SaveData& save);

  /// What the status line says now; for the map's tests.
  const Label& Status() const { return *status; }
  const Label& Name() const { return *name; }
  bool IsCurrent() const { return current; }

  void Wire(kit::ListRow& row, Button& hitbox);

 private:
  /// Counts a refused tap; true when this one should also show why.
  bool CountRefusal();
  static std::shared_ptr<FlybyPopup> OrderMessage();
  static void ShowFlyby(std::shared_ptr<FlybyPopup> message, bool replaceCurrent);
  /// A refused tap that brings up no fly-by still answers: a short word beside the button.
  void SayWhy(const kit::Words& why);
  bool CanPay() const;

  bool current = false;
  Ref<kit::ListRow> row;
  Ref<Label> name;
  Ref<Label> status;
  Ref<Button> hitboxButton;
};

/// The map of biomes, tab 0 of the map menu: a button per shown biome in the order of the biome collection.
class UIBiomeSelectScreen : public UISubcanvas {
 public:
  Ref<GameObject> buttonParent;

  /// Makes any missing buttons, puts them in collection order and refreshes each.
  void RefreshBiomeButtons();
  const std::vector<std::pair<const BiomeData*, Ref<UIBiomeButton>>>& BiomeButtons() const { return biomeButtons; }
  UIBiomeButton* ButtonOf(const BiomeData& biome) const;

  /// Puts the map on the map menu's first tab.
  static void RegisterTemplates();
  /// Builds the map into the map menu's first panel.
  static void Build(GameObject& panel);

 protected:
  void Activate() override;
  void Deactivate() override;

 private:
  UIBiomeButton& CreateButton(Biome& biome, const BiomeData& definition);
  /// The list opens with the row of the biome the player is in in view, and the next one to unlock with it.
  void OpenOnWhereThePlayerIs();

  std::vector<std::pair<const BiomeData*, Ref<UIBiomeButton>>> biomeButtons;
};
