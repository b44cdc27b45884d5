/*
 * Runs the wheel popup: one free spin, then one for an advert. Both buttons end in Spin, which
 * draws a slice, pays it and marks its row. The number of spins decides which button Update shows.
 * BuildDiscoveryWheel must wire the label, buttons and rows before any of this runs.
 */
#include "economy/discovery/ui/UIDiscoveryWheel.h"

#include "economy/ads/AdsController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/discovery/DiscoveryController.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "ui/kit/Framed.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

void UIDiscoveryWheel::SpinClicked() {
  if (HasSpun()) return;
  Spin();
}

void UIDiscoveryWheel::AdSpinClicked() {
  // The advert spin opens up only after the free one, and not while an advert is showing.
  if (!HasSpun() || adSpinTaken || AdsController::Instance()->IsShowing()) return;
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::DiscoveryWheel, {this, &UIDiscoveryWheel::Spin});
}

void UIDiscoveryWheel::Spin() {
  // Holds the limit of two even if the advert's callback arrives again.
  if (spins >= 2) return;
  // SpinClicked refuses once the wheel has spun, so a second spin comes from the advert. The flag
  // is set here and not at the tap, so an advert that never calls back leaves the offer open.
  if (spins == 1) adSpinTaken = true;
  ++spins;
  const size_t index = DiscoveryController::SpinWheel();
  const PieSliceAward& slice = DiscoveryManagerData::Get().slices.at(index);
  slice.reward.Collect(RunicRewardOrigins::DiscoveryWheel);
  kit::Words("DISCOVERY/Won", {{"PRIZE", Terms::Get(slice.term)}}).ShowOn(*result);
  // Repaints every row, which also clears the mark of the first spin's prize.
  for (size_t n = 0; n < slices.size(); ++n) {
    TextStyle style = slices[n]->Title().Style();
    style.color = Theme::Of(n == index ? Tone::Picks : Tone::Text);
    slices[n]->Title().SetStyle(style);
  }
}

void UIDiscoveryWheel::Update() {
  UIScreen::Update();
  spinButton->Object().SetActive(!HasSpun());
  adSpinButton->Object().SetActive(HasSpun() && !adSpinTaken);
  adSpinButton->SetInteractable(!AdsController::Instance()->IsShowing());
}

void UIDiscoveryWheel::Wire(Label& resultLabel, Button& spin, Button& adSpin, std::vector<Ref<kit::ListRow>> rows) {
  result = resultLabel;
  spinButton = spin;
  adSpinButton = adSpin;
  slices = std::move(rows);
}

void BuildDiscoveryWheel(GameObject& root) {
  auto& wheel = kit::Popup<UIDiscoveryWheel>(root, "DISCOVERY/Title");
  wheel.isModal = true;
  auto body = kit::Column(wheel.Body());
  body.Body("DISCOVERY/Body", Tone::Text);
  std::vector<Ref<kit::ListRow>> rows;
  // Rows follow the order of the data's slices, because Spin uses the drawn index for both.
  for (const PieSliceAward& slice : DiscoveryManagerData::Get().slices) {
    rows.emplace_back(body.ListRow("ui/star", slice.term, kit::Literal("")));
  }
  Label& result = body.Heading(kit::Literal(""), Tone::Picks);
  Button& spin = body.Button("DISCOVERY/Spin", {wheel, &UIDiscoveryWheel::SpinClicked}, Tone::Go);
  spin.Object().SetName("SpinWheel");
  Button& adSpin =
      body.Button("DISCOVERY/AdSpin", {wheel, &UIDiscoveryWheel::AdSpinClicked}, Tone::Energy, "ui/advert");
  adSpin.Object().SetName("AdSpinWheel");
  wheel.Wire(result, spin, adSpin, std::move(rows));
}
