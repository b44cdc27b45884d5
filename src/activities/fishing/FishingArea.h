#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/fishing/AquaticController.h"
#include "engine/canvas/RecyclingList.h"
#include "engine/scene/Routine.h"
#include "ui/UIScreenManager.h"

class CameraComponent;
class Image;
class ItemCostHelper;
class Label;
class RenderImage;
class RenderTarget;
class SeasonEntity;
class UIAquaticEventScreen;
class UIFishingAreaScreen;

namespace kit {
class PriceButton;
}

/// Shows a catch: the fish's picture and name and the experience it brought.
class FishAwardScript : public Component {
 public:
  Ref<Image> FishRewardImage;
  Ref<Label> fishAwardText, fishAwardQuantity;
  Event<> OnSetAward;

  void SetAward(const FishReward& reward);
};

/// The fishing spot: a jetty over the water, seen through its own camera. The season screen shows its picture; the
/// full view (`UIFishingAreaScreen`) casts. A catch in progress is not kept: the scene's end cuts it short.
class FishingAreaScript : public Component {
 public:
  static constexpr std::string_view TEMPLATE = "Prefabs/Fishing/FishingArea";
  static constexpr int LAYER = 26;

  Ref<CameraComponent> fishCamera;
  std::shared_ptr<RenderTarget> renderTextureToSet;
  Ref<GameObject> bobber;
  Ref<UIAquaticEventScreen> parentEventScreen;
  Ref<UIFishingAreaScreen> toolScreen;
  float delayToShowAward = 0.5f;
  Event<> OnFishRodCast, OnFishStartCatch, OnFishStateActive, OnFishStateInactive;

  /// The cast's price was paid.
  void WhenFishSpentCoins();
  bool Waiting() const { return waiting; }
  /// Seconds until the fish bites, while waiting.
  double SecondsLeft() const;
  void SetFishingState(bool active);
  void AttachToolScreen(UIFishingAreaScreen& screen);
  void WhenButtonGoBack();
  void WhenFishRodButton();

 protected:
  void LateUpdate() override;

 private:
  Routine CatchSequence();
  std::shared_ptr<RenderTarget> fullView;
  bool waiting = false;
  double biteAt = 0;
};

/// The full view of the fishing spot: the water over the window, the cast and its price, the wait and the catch.
class UIFishingAreaScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "FishingAreaScreen";

  Ref<RenderImage> view;
  Ref<kit::PriceButton> castButton;
  /// The cast's price on its button; its purchase casts.
  Ref<ItemCostHelper> castCost;
  Ref<GameObject> fishingButtonImageBlocker;
  Ref<Label> fishingStatusText, rodWaitTimer;
  Ref<FishAwardScript> fishAward;

  void Show() override;
  void Remove() override;
  /// Pays for a cast through the price on the cast button, unless a line is already out.
  void Cast();
  /// The cast is paid: the line goes in.
  void WhenCastPaid();

 protected:
  void Update() override;
  void OnDestroy() override;
};

/// One fish of the dex: its picture, and its name and count once caught.
class FishdexItemCell : public Component {
 public:
  Ref<Label> titleLoc, totalSeen;
  Ref<Image> itemIcon;
  const BlockData* fish = nullptr;

  void SetData(const BlockData* fishBlock);
  void UpdateView();

 protected:
  void OnDestroy() override;

 private:
  void BlockAdded(const BlockData& block, int64_t amount);
  bool subscribed = false;
};

/// The dex's list: caught fish first, then the unknown ones.
class FishDexScrollController : public Component, public RecyclingListSource {
 public:
  Ref<RecyclingList> scroller;
  std::vector<const BlockData*> data;

  void SetData(std::vector<const BlockData*> list);
  int CellCount() override { return static_cast<int>(data.size()); }
  float CellHeight(int) override { return 100; }
  GameObject& CellView(RecyclingList& list, int index) override;
};

/// One part's upgrade row.
class FishRodUpgradeHelper : public Component {
 public:
  FishRodPart fishRodPart = FishRodPart::Rod;
  Ref<UIAquaticEventScreen> parentEventScreen;
  /// The row's price; its purchase upgrades.
  Ref<ItemCostHelper> itemCostHelper;
  Ref<Label> levelText;
  bool hasMaxLevel = false;
  int32_t maxLevel = 0;

  /// Upgrades the part once the row's price is paid; nothing at the row's maximum.
  void Upgrade();
};

/// The season screen of the aquatic seasons: the rod with its five upgrades, the fishing spot's picture and the dex.
class UIAquaticEventScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIAquaticEventScreen";
  static inline Ref<FishingAreaScript> aquaticInstance;
  static inline const SeasonEntity* aquaticAreaForSpecialEvent = nullptr;

  Ref<Label> levelParams, fishingTimer;
  Ref<RenderImage> picture;
  Ref<FishDexScrollController> scrollController;
  std::vector<Ref<FishRodUpgradeHelper>> itemCostHelpers;
  std::map<FishRodPart, Ref<Image>> rodImageDictionary;
  Event<> OnGraphicUpgrade, OnBackToRodTab;

  void Show() override;
  void RefreshRows();
  void UpdateGraphics(FishRodPart part);
  void SetScrollData();
  void UpgradePart(FishRodPart part);
  void WhenFishingAreaClicked();

 protected:
  void Update() override;
};

void RegisterFishingTemplates();
