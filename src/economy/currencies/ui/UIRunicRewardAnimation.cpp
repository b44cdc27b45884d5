#include "economy/currencies/ui/UIRunicRewardAnimation.h"

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/ResourceManager.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/InventoryPop.h"

namespace {

constexpr double COUNT_SECONDS = 1.0;
/// The flight of a grain of dust into the runic counter, the wait between two grains, and the pop there.
constexpr float FLIGHT_SECONDS = 0.8f, PIECE_SPACING = 0.08f, POP_SECONDS = 0.7f;

}  // namespace

void UIRunicRewardAnimation::Present(int32_t count) {
  if (count <= 0 || !UIScreenManager::IsAlive()) return;
  if (auto* screen = UIScreenManager::Instance()->Show<UIRunicRewardAnimation>()) screen->SetRunicCount(count);
}

void UIRunicRewardAnimation::SetRunicCount(int32_t count) {
  if (count <= 0 || !amount) return;
  shownCount = count;
  TextTweenExtensions::DOCount(*amount, 0, static_cast<float>(count), static_cast<float>(count), COUNT_SECONDS,
                               TextTweenExtensions::CountModeFormatter::SimpleCount);
}

void UIRunicRewardAnimation::Collect() {
  // A handful of grains for a little dust, a fuller one for more, each flying into the runic counter and popping
  // there; the counter waits for the first to land before it counts up.
  const int pieces = std::clamp(shownCount / 10, 3, 8);
  if (picture && shownCount > 0 && ResourceManager::inventoryPop) {
    const Rect from = InventoryPop::WindowRectOf(RectOf(picture->Object()));
    for (int piece = 0; piece < pieces; ++piece) {
      ResourceManager::inventoryPop->TweenIntoPopCanvas(kit::PictureOf("ui/runic"), from, FLIGHT_SECONDS,
                                                        PIECE_SPACING * static_cast<float>(piece), Ease::InSine,
                                                        InventoryPop::BUTTONINDEX_RUNIC, &Object());
    }
    if (kit::Counter* counter = kit::Counter::Find(kit::Counter::Runic)) counter->Expect(FLIGHT_SECONDS + POP_SECONDS);
  }
  shownCount = 0;
  Remove();
}

void UIRunicRewardAnimation::Wire(Label& amountLabel, Image& dust) {
  amount = amountLabel;
  picture = dust;
}

void BuildRunicRewardAnimation(GameObject& root) {
  auto& screen = kit::Popup<UIRunicRewardAnimation>(root, "RUNIC_REWARD/Title");
  screen.isModal = true;
  auto body = kit::Column(screen.Body());
  Image& dust = body.Picture("ui/runic", Theme::IconSize * 2);
  Label& amount = body.Amount(kit::Literal("0"), Tone::Runic);
  body.Caption("RUNIC_REWARD/Body", Tone::Text);
  body.Button("RUNIC_REWARD/Collect", {screen, &UIRunicRewardAnimation::Collect}).Object().SetName("CollectRunic");
  screen.Wire(amount, dust);
}
