#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "activities/ActivitySaveData.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "ui/UIScreenManager.h"

class BlockData;
class Button;
class CameraComponent;
class GameObject;
class Image;
class Label;
class MeshRenderer;
class RenderImage;
class RenderTarget;
class SpriteRenderer;
class UIGardenAreaScreen;
class UIGardenEventScreen;
class ItemCostHelper;
class UISeedInventory;

namespace kit {
class PriceButton;
}

/// The selected garden tool.
enum class GardenInteractiveState { None, TillMode, WaterMode };

/// One flower pot of the garden, drawn from its record: hidden until bought (or offered), tinted while for sale, with
/// its plant's stage and a mark for what it wants next.
class PotGardenObject : public Component {
 public:
  int32_t potId = 0;
  /// Garden tokens.
  int32_t potCost = 0;
  Color forSaleColor{0.55f, 0.55f, 0.6f, 1};
  Color defaultColor{0.72f, 0.36f, 0.2f, 1};
  Ref<GameObject> potObject, blipSoilNeedsTilled, blipNeedsWater, blipReadyToCollect;
  Ref<SpriteRenderer> plantSpriteRenderer;
  Ref<MeshRenderer> potRenderer;
  Ref<class GardenAreaScript> gardenAreaScript;
  /// The pot's price in garden tokens, shown on its tag while it is for sale; its purchase unlocks the pot.
  Ref<ItemCostHelper> potCostHelper;

  void SetupData();
  void ResetData();
  void UpdateState();
  void WhenTap(GardenInteractiveState tool);
  void WhenPlant(const BlockData& plant);
  /// Buys the pot through its price.
  void Purchase();
  /// The pot's price is paid: it opens, waiting to be tilled.
  void WhenPaid();
  /// The record as it stands now; the list it lives in may have grown since the last call.
  GardenPotState& Record() const;
  const BlockData* currentBlockData() const;
  void _editorMakeReadyToCollect();

 protected:
  void OnDestroy() override;

 private:
  void StateUpdated(int32_t id);
  void Pick();
  bool bound = false;
};

/// The garden: a small scene far from the wall, seen through its own camera. The season screen shows its picture;
/// the full view (`UIGardenAreaScreen`) carries the tools, the seed menu and the pots' labels, and is the only place
/// where a tap reaches a pot.
class GardenAreaScript : public Component {
 public:
  static constexpr std::string_view TEMPLATE = "Prefabs/Garden/GardenArea";
  static constexpr int LAYER = 25;

  std::vector<Ref<PotGardenObject>> potGardenObjects;
  Ref<CameraComponent> gardenCamera;
  /// The picture the season screen shows.
  std::shared_ptr<RenderTarget> renderTexture;
  std::string audioClipAmbianceId = "garden_ambience";
  std::string waterSoundEffect = "garden_water", tillSoundEffect = "garden_till", collectSoundEffect = "garden_collect";
  Ref<UIGardenEventScreen> gardenEventScreen;
  /// The full view while it shows.
  Ref<UIGardenAreaScreen> toolScreen;
  GardenInteractiveState currentState = GardenInteractiveState::None;
  std::map<int32_t, Ref<PotGardenObject>> potGardenDictionary;

  /// Binds the pots to their records and shows the info panel on the first visit.
  void SetData(std::vector<GardenPotState>& records);
  /// Offers the cheapest locked pot (the last of equal ones) and hides the other locked ones.
  void RefreshPotStates();
  void PreparePurchasePopup(PotGardenObject& pot);
  void ShowInfoModal(const std::string& term);
  void WhenSeedMenu(PotGardenObject& pot);
  void SetTillMode(bool on);
  void SetWaterMode(bool on);
  void WhenTillMode();
  void WhenWaterMode();
  void DisableAllModesOfPlanting();
  void ShowCash(int32_t amount);
  /// The full view opened or closed: the camera draws for it, or back into the season screen's picture.
  void AttachToolScreen(UIGardenAreaScreen& screen);
  void WhenCloseButton();
  bool PurchasePopupOpen() const;
  bool SeedMenuOpen() const;
  /// The window point (pixels, y down) over a pot, while the full view shows it.
  std::optional<Vec2> WindowPointOf(const PotGardenObject& pot) const;

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void HandleInput();
  PotGardenObject* PotUnder(Vec2 windowPoint) const;
  void RefreshTools();
  Ref<UIScreen> purchasePopup;
  Ref<UIScreen> infoModal;
  /// The first visit's explanation waits for the full view.
  bool showInfoOnOpen = false;
  std::shared_ptr<RenderTarget> fullView;
};

/// The full view of the garden: the scene's picture over the whole window, the two tools, the seed menu, the first
/// visit's explanation and each pot's time, cash or price.
class UIGardenAreaScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "GardenAreaScreen";

  Ref<RenderImage> view;
  Ref<Button> spadeButton, bucketButton;
  Ref<GameObject> infoPopup, seedMenu, cashAnimation, labels;
  Ref<Label> cashDisplayText;
  Ref<UISeedInventory> seedInventory;
  struct PotLabels {
    Ref<GameObject> root;
    Ref<Label> time, cash, price;
    Ref<GameObject> priceTag;
  };
  std::map<int32_t, PotLabels> potLabels;

  void Show() override;
  void Remove() override;
  PotLabels& LabelsOf(int32_t potId);

 protected:
  void OnDestroy() override;
};

/// The seed menu: one row a seed, each with its plant, its growing time and its price in seeds.
class UISeedInventory : public Component {
 public:
  Ref<GameObject> scrollContent;
  Ref<GardenAreaScript> gardenAreaScript;
  std::vector<const BlockData*> gardenSeeds;
  Ref<PotGardenObject> currentSelectedPotGarden;

  void Show(PotGardenObject& pot);
  void Hide();
  /// Pays the row's seeds through its price and plants them in the remembered pot.
  void WhenPlant(const BlockData& seed);
  /// The price of each seed's row, in the order of `gardenSeeds`.
  std::map<const BlockData*, Ref<ItemCostHelper>> seedCosts;
};

/// The season screen of the garden: the garden's live picture, which opens the full view.
class UIGardenEventScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIGardenEventScreen";
  /// The one live garden scene.
  static inline Ref<GardenAreaScript> gardenInstance;

  Ref<RenderImage> picture;

  void Show() override;
  void WhenGardenAreaClicked();
  void WhenCloseButton() { Remove(); }
};

void RegisterGardenTemplates();
