#include "chests_bosses/chests/ui/UIChestInfoPopup.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "foundation/Localizer.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "presentation/audio/AudioManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"

namespace {

constexpr const char* AD_BLOCK_SOURCE = "ChestTimerAd";
constexpr const char* INSTANT_BLOCK_SOURCE = "UIChestInfoPopup";
/// The marked unlock time: the player's stat shortens it.
constexpr const char* REDUCED_COLOUR = "<color=#ffc83d>";

void ShowIf(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string Range(int32_t low, int32_t high) {
  return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

/// Waits a second under a click block, then opens the slot's chest without its timer. Runs on the game's lifetime
/// object, so that closing the popup does not cut it off.
Routine InstantUnlock(std::string slotId) {
  AudioManager::Play(AudioLabel::ChestInstantUnlock, 0);
  UIScreenManager::Instance()->RegisterClickBlockSource(INSTANT_BLOCK_SOURCE);
  co_await Wait::Seconds(1);
  if (ChestData* slot = ChestController::Instance()->SlotFor(slotId)) {
    if (slot->State() == ChestState::Active || slot->State() == ChestState::Timer) slot->ForceToOpen();
    slot->OpenChest();
  }
  UIScreenManager::Instance()->UnregisterClickBlockSource(INSTANT_BLOCK_SOURCE);
}

}  // namespace

void UIChestInfoPopup::SetChestData(ChestData& slot) {
  Follow(false);
  m_targetChest = slot;
  Follow(true);
  UpdateView();
}

void UIChestInfoPopup::Follow(bool on) {
  ChestData* slot = m_targetChest.Get();
  if (!slot) return;
  slot->OnTimerChangeEvent -= {this, &UIChestInfoPopup::OnChestTimer};
  if (on) slot->OnTimerChangeEvent += {this, &UIChestInfoPopup::OnChestTimer};
}

void UIChestInfoPopup::OnDisable() {
  Follow(false);
  UIScreen::OnDisable();
}

void UIChestInfoPopup::Show() {
  UIScreen::Show();
  AudioManager::Play(AudioLabel::DetailPopup, 0);
}

int32_t UIChestInfoPopup::RunicCostFor(int32_t seconds) {
  const float dust = std::nearbyint(static_cast<float>(seconds) / static_cast<float>(ChestData::SECONDS_PER_RUNIC));
  return std::max(1, static_cast<int32_t>(dust));
}

int32_t UIChestInfoPopup::GetRunicCostForTimeRemaining() const {
  const ChestData* slot = m_targetChest.Get();
  if (!slot) return 1;
  const bool timing = slot->State() == ChestState::Timer;
  return RunicCostFor(timing ? slot->TimeLeft() : slot->GetTotalUnlockDuration());
}

std::string UIChestInfoPopup::UnlockTimeText() const {
  const ChestData* slot = m_targetChest.Get();
  const ChestEntity* chest = slot ? slot->chestEntity() : nullptr;
  if (!chest) return "";
  if (slot->State() == ChestState::Timer) return slot->GetTimeCountdownString();
  const int32_t full = chest->chestDropData.UNLOCK_DURATION;
  if (!slot->HasReducedDuration()) return ChestData::CountdownText(full);
  const int32_t total = slot->GetTotalUnlockDuration();
  std::string text = REDUCED_COLOUR + ChestData::CountdownText(total);
  if (const int32_t cut = full - total; cut >= 1) text += " (-" + ChestData::CountdownText(cut) + ")";
  return text + "</color>";
}

void UIChestInfoPopup::UpdateView() {
  ChestData* slot = m_targetChest.Get();
  const ChestEntity* chest = slot ? slot->chestEntity() : nullptr;
  if (!chest) return;
  const bool timing = slot->State() == ChestState::Timer;
  const bool free = ChestController::IsFreeChest(*chest);
  const bool special = ChestController::IsSpecialChest(*chest);
  if (chestIcon) {
    chestIcon->SetSprite(kit::PictureOf(chest->chestSprite.Name()));
    chestIcon->SetColor(Color::White);
  }
  if (chestNameLoc) chestNameLoc->SetTerm(chest->NameKey());
  if (chestDescLoc) chestDescLoc->SetTerm(chest->DescKey());
  if (unlockTimeLoc) {
    if (slot->IsFreeSlot() && !timing) {
      unlockTimeLoc->SetTerm(Localizer::EMPTY_TERM);
    } else {
      unlockTimeLoc->SetTerm(timing ? "CHEST_OPEN/UNLOCKS_IN" : "CHEST_OPEN/UNLOCK_TIME",
                             {{Localizer::NUM_KEY, UnlockTimeText()}});
    }
  }
  FillDrops(*chest);

  // A chest can become ready while the popup is up; then there is nothing to start and nothing to pay.
  const bool ready = slot->State() == ChestState::Ready;
  const bool canStart = ChestController::CanStartChestTimer();
  ShowIf(startCountdownButton, !free && !timing && !ready);
  if (startCountdownButton) {
    if (auto* button = startCountdownButton->GetComponent<::Button>()) button->SetInteractable(canStart);
    if (auto* caption = startCountdownButton->Find("Caption")) {
      caption->GetComponent<Label>()->SetTerm(canStart ? "CHEST_OPEN/START_UNLOCK" : "CHEST_OPEN/UNLOCK_MAX");
    }
  }
  ShowIf(adBoostButton, !free && timing && slot->TimeLeft() > AD_BOOST_MIN_LEFT);
  if (adBoostTimeLocParam) {
    adBoostTimeLocParam->SetTerm("CHEST_OPEN/AD_BOOST", {{Localizer::NUM_KEY, std::to_string(AD_BOOST_SECONDS / 60)}});
  }
  const bool openNow = !free && (!special || chest == ChestManagerData::Instance()->enderChestEntity.Get());
  if (runicOpenNowButton) {
    runicOpenNowButton->Object().SetActive(openNow);
    runicOpenNowButton->SetPrice("ui/runic",
                                 kit::Literal(ready ? "0" : std::to_string(GetRunicCostForTimeRemaining())));
    runicOpenNowButton->SetCanPay([this] {
      const ChestData* target = m_targetChest.Get();
      if (target && target->State() == ChestState::Ready) return true;
      return RunicDust::IsAlive() && RunicDust::Instance()->GetCount() >= GetRunicCostForTimeRemaining();
    });
  }
}

void UIChestInfoPopup::FillDrops(const ChestEntity& chest) {
  if (!maybeDropsArea) return;
  GameObject& area = *maybeDropsArea;
  for (int index = area.ChildCount() - 1; index >= 0; --index) Destroy(area.Child(index));
  const ChestDropData& drops = chest.chestDropData;
  auto lines = kit::Column(area);
  const auto line = [&lines](std::string_view picture, const std::string& term, const std::string& amount) {
    auto row = lines.Row();
    row.Picture(picture, Theme::IconSize * 0.6f);
    row.Body(kit::Words(term, {{Localizer::NUM_KEY, amount}}), Tone::Text);
  };
  if (drops.BLOCK_COMMON_MAX > 0) {
    line("blocks/dirt", "CHEST_OPEN/DROP_BLOCKS", Range(drops.BLOCK_COMMON_MIN, drops.BLOCK_COMMON_MAX));
  }
  if (drops.BLOCK_RARE_MAX > 0) {
    line("blocks/gold", "CHEST_OPEN/DROP_RARE_BLOCKS", Range(drops.BLOCK_RARE_MIN, drops.BLOCK_RARE_MAX));
  }
  if (drops.SPECIFIC_BLOCK_MAX > 0 && drops.SPECIFIC_BLOCKDATA_DISPLAY.Get()) {
    line(drops.SPECIFIC_BLOCKDATA_DISPLAY->Icon.Name(), "CHEST_OPEN/DROP_BLOCKS",
         Range(drops.SPECIFIC_BLOCK_MIN, drops.SPECIFIC_BLOCK_MAX));
  }
  const int32_t guaranteed = drops.T1_ABILITY_DROP_GUARANTEE + drops.T2_ABILITY_DROP_GUARENTEE +
                             drops.T3_ABILITY_DROP_GUARENTEE + drops.T4_ABILITY_DROP_GUARENTEE;
  if (guaranteed > 0 || (drops.ABILITY_CHANCE > 0 && drops.ABILITY_NUM_MAX > 0)) {
    line("ui/star", guaranteed > 0 ? "CHEST_OPEN/DROP_CARDS_SURE" : "CHEST_OPEN/DROP_CARDS",
         Range(drops.ABILITY_MIN, drops.ABILITY_MAX));
  }
  if (drops.PICKAXE_CHANCE > 0) line("pickaxes/oakwoodpickaxe", "CHEST_OPEN/DROP_PICKAXE", "");
  if (ChestController::CanGrantRunic(chest)) line("ui/runic", "CHEST_OPEN/DROP_RUNIC", "");
}

void UIChestInfoPopup::OnChestTimer() {
  const ChestData* slot = m_targetChest.Get();
  if (!slot || !unlockTimeLoc) return;
  if (slot->State() == ChestState::Timer) {
    unlockTimeLoc->SetTerm("CHEST_OPEN/UNLOCKS_IN", {{Localizer::NUM_KEY, slot->GetTimeCountdownString()}});
  } else {
    // It became ready, or its time was cut: the buttons change with it.
    UpdateView();
  }
}

void UIChestInfoPopup::OnStartUnlockButton() {
  ChestData* slot = m_targetChest.Get();
  if (!slot || slot->IsFreeSlot() || slot->State() != ChestState::Active) return;
  if (!ChestController::CanStartChestTimer()) {
    UISimplePopup::CreatePopupWithParam("UI_POPUP/MAX_CHEST_SLOTS_TITLE", "UI_POPUP/MAX_CHEST_SLOTS_BODY",
                                        Localizer::NUM_KEY, "1");
    Hide();
    return;
  }
  const float chance = StatController::Get(Stat::ChestInstantUnlockChance);
  if (chance > 0 && Chance::Value() <= chance / (chance + 100)) {
    GameLogic::Instance()->StartRoutine(InstantUnlock(slot->Record().slotID));
    Remove();
    return;
  }
  AudioManager::Play(AudioLabel::ChestStartUnlock, 0);
  slot->StartChestTimer();
  UpdateView();
}

void UIChestInfoPopup::OnRunicOpenNowButton() {
  // TODO(artifacts): confirm "UI_POPUP/ARTIFACT_MAX_TITLE" first once ArtifactController counts 100 artifacts
  OpenEarly();
  Hide();
}

bool UIChestInfoPopup::OpenEarly() {
  ChestData* slot = m_targetChest.Get();
  if (!slot) return false;
  // The countdown may have ended while the popup was up: such a chest is free.
  if (slot->State() != ChestState::Ready) {
    const int32_t price = GetRunicCostForTimeRemaining();
    if (!RunicDust::Instance()->Spend(price, "chestSkip")) {
      UISpendRunicPopup::CreateBuyMorePopup(price, false);
      return false;
    }
    slot->ForceToOpen();
  }
  slot->OpenChest();
  return true;
}

void UIChestInfoPopup::OnAdBoostButton() {
  UIScreenManager::Instance()->RegisterClickBlockSource(AD_BLOCK_SOURCE);
  AdsController::AdCompletedEvent -= {this, &UIChestInfoPopup::OnAdSuccess};
  AdsController::AdCompletedEvent += {this, &UIChestInfoPopup::OnAdSuccess};
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::ChestTimerReduction, nullptr,
                                                {this, &UIChestInfoPopup::AdCleanup});
}

void UIChestInfoPopup::OnAdSuccess(AdPlacements placement) {
  if (placement != AdPlacements::ChestTimerReduction) return;
  AdCleanup();
  ChestData* slot = m_targetChest.Get();
  if (!slot) return;
  slot->TimerReduction(AD_BOOST_SECONDS);
  if (slot->TimeLeft() < 1) {
    Hide();
  } else {
    UpdateView();
  }
}

void UIChestInfoPopup::AdCleanup() {
  AdsController::AdCompletedEvent -= {this, &UIChestInfoPopup::OnAdSuccess};
  UIScreenManager::Instance()->UnregisterClickBlockSource(AD_BLOCK_SOURCE);
}

void UIChestInfoPopup::Build(GameObject& root) {
  auto& popup = kit::Popup<UIChestInfoPopup>(root, "CHEST_OPEN/INFO_TITLE");
  popup.isModal = true;
  // The popup's title names the chest.
  popup.chestNameLoc = root.GetComponent<kit::Framed>()->Title();
  auto body = kit::Column(root.GetComponent<kit::Framed>()->Body());
  auto top = body.Row();
  popup.chestIcon = top.Picture("", Theme::IconSize * 2);
  auto names = top.Column();
  popup.chestDescLoc = names.Body(kit::Literal(""));
  popup.unlockTimeLoc = names.Caption(kit::Literal(""), Tone::Text);

  auto drops = body.Card();
  drops.Caption("CHEST_OPEN/POSSIBLE_DROPS");
  auto lines = drops.Column();
  lines.Object().SetName("Drops");
  popup.maybeDropsArea = lines.Object();

  auto actions = body.Row();
  ::Button& start = actions.Button("CHEST_OPEN/START_UNLOCK", {popup, &UIChestInfoPopup::OnStartUnlockButton});
  start.Object().SetName("StartUnlock");
  popup.startCountdownButton = start.Object();
  ::Button& ad =
      actions.Button("CHEST_OPEN/AD_BOOST", {popup, &UIChestInfoPopup::OnAdBoostButton}, Tone::Energy, "ui/advert");
  ad.Object().SetName("AdBoost");
  popup.adBoostButton = ad.Object();
  popup.adBoostTimeLocParam = *ad.Object().Find("Caption")->GetComponent<Label>();
  kit::PriceButton& now = actions.PriceButton("CHEST_OPEN/OPEN_NOW", {popup, &UIChestInfoPopup::OnRunicOpenNowButton});
  now.Object().SetName("OpenNow");
  popup.runicOpenNowButton = now;
}
