#include "progression/prestige/ui/UIPrestigeResultScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "ui/GUIUtil.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

/// The pearls start their flight once the popup has eased in.
constexpr double FLIGHT_DELAY = 0.35;
/// The level reached lands on the card from this much larger, once the popup has begun to ease in.
constexpr float STAMP_SCALE = 1.8f, STAMP_SECONDS = 0.35f, STAMP_DELAY = 0.15f;
constexpr std::string_view STAMP = "Stamp";

/// The level's clips: it rests at its size, and "Stamp" brings it down onto the card.
void AddStampClips(Animator& animator) {
  auto rest = std::make_shared<Clip>(Clip{.name = "Rest", .loop = true});
  rest->tracks.push_back({"", "scale", Curve::Constant(1)});
  animator.AddState({"Rest", rest});
  auto stamp = std::make_shared<Clip>(Clip{.name = std::string(STAMP)});
  stamp->tracks.push_back({"", "scale", {{0, STAMP_SCALE, Ease::OutBack}, {STAMP_SECONDS, 1}}});
  animator.AddState({std::string(STAMP), stamp, 1, "Rest"});
}

std::string PearlPicture() {
  const BlockData* pearl = BlockManagerData::Instance()->enderPearl.Get();
  return pearl ? pearl->Icon.Name() : std::string();
}

std::string HeldText(double pearls) {
  return Terms::Get("PRESTIGE/ResultHeld", {{"NUM", GUIUtil::SuffixifyDoubleWithComma(std::round(pearls))}});
}

/// What came through the prestige, and what the pickaxes need now: each may rise a level further and hardly digs
/// until it does. The wood pickaxe, which the prestige puts in hand (its swap may still be playing), is named when
/// the blocks the prestige hands out pay for its upgrade.
kit::Words KeptWords() {
  const std::string top = std::to_string(PickaxeData::maxLevel());
  const PickaxeData* pickaxe = PickaxeController::WoodPickaxe();
  const BlockData* block = pickaxe ? PickaxeController::GetPurchaseBlock(*pickaxe) : nullptr;
  if (pickaxe && block && !PickaxeController::CanUpgradeWithPicks(*pickaxe) &&
      PickaxeController::IsUpgradableNow(*pickaxe) && PickaxeController::IsAffordable(*pickaxe)) {
    return kit::Words(
        "PRESTIGE/ResultKeptUpgrade",
        {{"LEVEL", top}, {"PICKAXE", Terms::Get(pickaxe->pickaxeTitleTerm())}, {"BLOCK", block->NameLocalized()}});
  }
  return kit::Words("PRESTIGE/ResultKept", {{"LEVEL", top}});
}

}  // namespace

void UIPrestigeResultScreen::Present(int32_t level, int64_t pearlsBefore, int64_t pearlsAfter) {
  if (!UIScreenManager::IsAlive()) return;
  if (auto* screen = UIScreenManager::Instance()->Show<UIPrestigeResultScreen>(ScreenName)) {
    screen->Fill(level, pearlsBefore, pearlsAfter);
  }
}

void UIPrestigeResultScreen::Fill(int32_t reached, int64_t pearlsBefore, int64_t pearlsAfter) {
  if (!level || !pearl || !paid || !balance) return;
  kit::Words("PRESTIGE/ResultLevel", {{"NUM", std::to_string(reached)}}).ShowOn(*level);
  if (kept) KeptWords().ShowOn(*kept);
  if (levelStamp) levelStamp->DelayPlaySpecifiedAnimation();
  const int64_t gained = std::max<int64_t>(0, pearlsAfter - pearlsBefore);
  kit::Words("PRESTIGE/ResultPaid", {{"NUM", GUIUtil::SuffixifyDoubleWithComma(static_cast<double>(gained))}})
      .ShowOn(*paid);
  kit::Literal(HeldText(static_cast<double>(pearlsBefore))).ShowOn(*balance);
  if (gained <= 0) {
    balance->SetText(HeldText(static_cast<double>(pearlsAfter)));
    return;
  }
  // The pearls fly from their picture to the items, where they are kept, round the result's words; the balance
  // counts up as they land.
  const Ref<Image> from = pearl;
  const Ref<Label> to = balance;
  const double before = static_cast<double>(pearlsBefore), after = static_cast<double>(pearlsAfter);
  Tweens::Call(*this, FLIGHT_DELAY,
               {this, [from, to, before, after] {
                  if (!from || !to) return;
                  const double landing = kit::FlyToCounter(RectOf(from->Object()), kit::Counter::Items, PearlPicture(),
                                                           static_cast<int>(std::clamp<double>(after - before, 1, 6)));
                  Tweens::Call(*to, landing * 0.5, {*to, [to, before, after] {
                                                      kit::CountLabel(*to, before, after, kit::CountUp::Seconds,
                                                                      &HeldText);
                                                    }});
                }});
}

void UIPrestigeResultScreen::Wire(Label& levelLabel, Image& pearlPicture, Label& paidLabel, Label& balanceLabel,
                                  Label& keptLabel) {
  level = levelLabel;
  pearl = pearlPicture;
  paid = paidLabel;
  balance = balanceLabel;
  kept = keptLabel;
}

void BuildPrestigeResultScreen(GameObject& root) {
  auto& screen = kit::Popup<UIPrestigeResultScreen>(root, "PRESTIGE/ResultTitle");
  screen.isModal = true;
  auto body = kit::Column(screen.Body());
  Label& level = body.Title(kit::Literal(""), Tone::Runic);
  auto& clips = level.Object().AddComponent<Animator>();
  AddStampClips(clips);
  auto& stamp = level.Object().AddComponent<UIPlayAnimation>();
  stamp.targetAnimation = clips;
  stamp.specificAnimationName = STAMP;
  stamp.delay = STAMP_DELAY;
  screen.levelStamp = stamp;
  Image& pearl = body.Picture(PearlPicture(), Theme::IconSize * 2);
  Label& paid = body.Amount(kit::Literal(""), Tone::Runic);
  Label& balance = body.Body(kit::Literal(""), Tone::Text);
  Label& kept = body.Caption(kit::Literal(""), Tone::Muted);
  body.Button("PRESTIGE/ResultContinue", {screen, &UIScreen::Remove}).Object().SetName("Continue");
  screen.Wire(level, pearl, paid, balance, kept);
}
