/*
 * Picks the words and the follow-up screen for a message, sizes its text, and flies it across the
 * screen. Both constructors settle the title and message and then call SetUp, which measures them
 * and places everything beyond the right edge. CustomAnimations then runs one clock that moves
 * title, message and egg together, while DrawView draws them where they stand. FinishPopup ends
 * it: it gives the taps back and opens the screen that `redirect` names, unless a tap on the egg
 * has cleared it.
 */
#include "ui/legacy/FlybyPopup.h"

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "engine/data/Terms.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "game/GameData.h"
#include "game/Struts.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "presentation/audio/AudioManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/GUIStyle.h"
#include "ui/legacy/PopupViewController.h"

namespace {

constexpr float TITLE_MAX_SIZE = 60;
/// The band's way across, in seconds from its start once the background is up: in at 0.1, drifting from 0.25, out
/// from the drift's length plus 0.2, gone 0.3 later. Each stretch starts from wherever the one before had got to.
constexpr double IN_AT = 0.1, DRIFT_AT = 0.25, OUT_AFTER_DRIFT = 0.2, SWEEP = 0.3, BACKGROUND_IN = 0.1,
                 BEFORE_BAND = 0.25;

// The band's left edge as a pure function of time, with no state between frames: each stretch
// works out again where the one before it ended.
struct Flight {
  float start, in, drift, out;
  double duration;

  // On a screen 1000 wide with a duration of 2, the band waits at 1500 until 0.1. At 0.25 it is
  // halfway through its arrival, which OutCubic puts at 240, and it drifts from there towards -60.
  // At 2.2 it has reached -52.5, and it leaves for -1500 by 2.5.
  float At(double t) const {
    const auto towards = [](float from, float to, double progress, Ease ease) {
      // The clamp holds a stretch at its ends when it is asked for a time outside its own span.
      return from + (to - from) * Evaluate(ease, static_cast<float>(std::clamp(progress, 0.0, 1.0)));
    };
    const auto arriving = [&](double time) { return towards(start, in, (time - IN_AT) / SWEEP, Ease::OutCubic); };
    if (t < IN_AT) return start;
    if (t < DRIFT_AT) return arriving(t);
    const double outAt = duration + OUT_AFTER_DRIFT;
    const auto drifting = [&](double time) {
      return towards(arriving(DRIFT_AT), drift, (time - DRIFT_AT) / duration, Ease::Linear);
    };
    if (t < outAt) return drifting(t);
    // The drift is taken at `outAt`, not at `t`, so the way out starts from a fixed point and
    // joins the drift without a jump.
    return towards(drifting(outAt), out, (t - outAt) / SWEEP, Ease::InCubic);
  }
  double Length() const { return duration + OUT_AFTER_DRIFT + SWEEP; }
};

// True when some prestige biome is unlocked by paying with this very block. Blocks are compared by
// address, so a copy of the block would not match.
bool IsPrestigeUnlockResource(const BlockData& block) {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!biomes) return false;
  return std::any_of(biomes->biomeDataCollection.begin(), biomes->biomeDataCollection.end(), [&](const auto& biome) {
    return biome.Get() && biome->IsPrestigeBiome && biome->hasBiomeCost &&
           biome->biomeUnlockCostConfig.blockData.Get() == &block;
  });
}

// Gives a term key, not words: the constructor looks it up and puts the result into the message.
// Without the block manager's data, the generic hint is used.
std::string SpecialBlockAction(const BlockData& block) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const auto is = [&](const ContentRef<BlockData>& named) { return blocks && named.Get() == &block; };
  if (blocks && is(blocks->Gunpowder)) return "UI_POPUP/FLYBY_NOTENOUGH_MOBCREEP";
  if (blocks && is(blocks->Tumbleweed)) return "UI_POPUP/FLYBY_NOTENOUGH_MOBTUMBLE";
  if (blocks && is(blocks->Starfishshard)) return "UI_POPUP/FLYBY_NOTENOUGH_MOBSTARFISH";
  if (blocks && is(blocks->Asteroidshard)) return "UI_POPUP/FLYBY_NOTENOUGH_MOBASTEROID";
  return "UI_POPUP/FLYBY_NOTENOUGH_MOBGENERIC";
}

}  // namespace

// The first branch that matches wins, so the order matters: the two named blocks come before the
// flags, which they may also carry. `redirect` stays None in the branches that do not set it, and
// the message then leads nowhere.
FlybyPopup::FlybyPopup(const BlockData& block, float popupDuration)
    : title(Terms::Get("UI_POPUP/FLYBY_NOTENOUGH_TITLE")), duration(popupDuration) {
  const std::string name = block.NameLocalized();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BiomeData* affinity = block.biomeDataAffinity.Get();
  const auto say = [&](const char* term) { message = Terms::Get(term, {{"BLOCK", name}}); };
  if (blocks && blocks->Runic.Get() == &block) {
    say("UI_POPUP/FLYBY_NOTENOUGH_BODYRUNIC");
    redirect = Redirect::Store;
  } else if (blocks && blocks->enderPearl.Get() == &block) {
    say("UI_POPUP/FLYBY_NOTENOUGH_BODYENDERPEARL");
    redirect = Redirect::BiomeQuests;
  } else if (affinity && affinity->isTeleportBiome) {
    say("UI_POPUP/FLYBY_NOTENOUGH_TELEPORTBIOME");
  } else if (block.isBossSoul) {
    say("UI_POPUP/FLYBY_NOTENOUGH_BOSS");
  } else if (block.isSpecialBlock) {
    // Two lookups: the inner one turns the action's key into words, which then fill the ACTION
    // slot of the outer term.
    message = Terms::Get("UI_POPUP/FLYBY_NOTENOUGH_BODYMOB",
                         {{"BLOCK", name}, {"ACTION", Terms::Get(SpecialBlockAction(block))}});
  } else if (block.HasRecipe && IsPrestigeUnlockResource(block)) {
    say("UI_POPUP/FLYBY_NOTENOUGH_BODYBLOCKS_FURNACE");
  } else {
    say(block.isMythicalBlock ? "UI_POPUP/FLYBY_NOTENOUGH_BODYBLOCKS"
                              : "UI_POPUP/FLYBY_NOTENOUGH_BODYBLOCKS_MINE_OR_CHEST");
    redirect = Redirect::Chests;
  }
  // Last, since SetUp measures the title and message to size their letters.
  SetUp();
}

FlybyPopup::FlybyPopup(std::string popupTitle, std::string popupMessage, float popupDuration)
    : title(std::move(popupTitle)), message(std::move(popupMessage)), duration(popupDuration) {
  SetUp();
}

void FlybyPopup::SetUp() {
  // Taken under the key that FinishPopup later releases; without that release the canvas screens
  // would go on ignoring taps.
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->RegisterClickBlockSource(ClickBlockKey);
  const Vec2 screen = Canvases::ScreenSize();
  backgroundRect = TweenRect({0, 0, screen.x, screen.y}, 0);
  // 1.5 screen widths is also where the flight starts, so nothing jumps on its first step. The
  // egg's 1.8 is the same start plus the 0.3 it keeps from the band.
  titleRect = TweenRect({1.5f * screen.x, 0.4f * screen.y, screen.x, 0.2f * screen.y}, 1);
  messageRect = TweenRect({1.5f * screen.x, 0.55f * screen.y, screen.x, 0.2f * screen.y}, 1);
  showEgg = GameData::IsEasterEggLocationEnabled(EasterEggUILocations::Flyby);
  eggRect = TweenRect({1.8f * screen.x, 0.75f * screen.y, 0.1f * screen.y, 0.1f * screen.y}, 1);
  // A copy, so that the changes below leave the shared base style alone.
  titleStyle = GUIUtil::baseTextStyle();
  // It crosses whatever is on screen, so its letters are outlined as on the wall.
  const TextStyle heading = Theme::OnWorld(TextRole::Title, Tone::Picks);
  titleStyle.weight = heading.weight;
  titleStyle.color = heading.color;
  titleStyle.outlineWidth = heading.outlineWidth;
  titleStyle.outlineColor = heading.outlineColor;
  titleStyle.align = TextAlign::Center;
  titleStyle.anchor = TextAnchor::Top;
  titleStyle.wrap = false;
  const Rect& t = titleRect.rect;
  const int fitted = GUIUtil::FontSizeCalc(titleStyle, title, {0.4f * t.width, t.height});
  // The lower bound is applied last and wins: a title too long for its box runs past it rather
  // than become unreadably small.
  titleStyle.size = std::max(Theme::SmallestText, std::min(TITLE_MAX_SIZE, static_cast<float>(fitted)));
  // Copied once the title's size is settled, because that size caps the message's below.
  messageStyle = titleStyle;
  messageStyle.weight = GUIUtil::baseTextStyle().weight;
  messageStyle.color = Theme::Of(Tone::Text);
  const Rect& m = messageRect.rect;
  // Never larger than its title, which a wide screen would otherwise make it.
  const auto messageFit = static_cast<float>(GUIUtil::FontSizeCalc(messageStyle, message, {0.7f * m.width, m.height}));
  messageStyle.size = std::max(Theme::SmallestText, std::min(titleStyle.size, messageFit));
  customAnimations = true;
}

void FlybyPopup::CustomAnimations() {
  AudioManager::Play(AudioLabel::FlyBy, 0);
  // Its steps hold on to the view, so that a view replaced early still lets go of the taps when it is done.
  auto self = shared_from_this();
  // The controller owns the flight's tween where there is one, so that the tween does not hang on
  // a rect inside this view; the background's rect is the fallback.
  Tracked& owner = ResourceManager::PopupViewController ? static_cast<Tracked&>(*ResourceManager::PopupViewController)
                                                        : static_cast<Tracked&>(backgroundRect);
  backgroundRect.AlphaTo(1, BACKGROUND_IN).Ease(Ease::InOutCubic);
  const float width = Canvases::ScreenSize().x;
  const Flight flight{1.5f * width, 0.06f * width, -0.06f * width, -1.5f * width, duration};
  // The number runs from 0 to the flight's length over as many seconds, so it serves as the clock
  // that Flight reads.
  Tweens::Number(owner, 0, static_cast<float>(flight.Length()), flight.Length(),
                 [self, flight, width](float t) {
                   self->titleRect.rect.x = flight.At(t);
                   self->messageRect.rect.x = flight.At(t);
                   self->eggRect.rect.x = flight.At(t) + 0.3f * width;
                 })
      .Delay(BEFORE_BAND)
      .OnComplete(Callback<>::Unowned([self] { self->FinishPopup(); }));
}

void FlybyPopup::DrawView() {
  Gui::Box(backgroundRect.rect, Theme::Of(Tone::Ink).WithAlpha(0.6f * backgroundRect.alpha));
  Gui::Label(titleRect.rect, title, titleStyle, titleRect.alpha);
  Gui::Label(messageRect.rect, message, messageStyle, messageRect.alpha);
  if (!showEgg) return;
  if (const SpritePtr egg = kit::PictureOf("events/egg_hidden")) Gui::DrawTexture(eggRect.rect, *egg);
  if (Gui::Button(eggRect.rect)) EggTapped();
}

void FlybyPopup::EggTapped() {
  showEgg = false;
  // Asked again at the tap, since the answer taken in SetUp may be out of date by now.
  if (!GameData::IsEasterEggLocationEnabled(EasterEggUILocations::Flyby)) return;
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->CheckBackToRoot();
  // Otherwise FinishPopup would open its own screen over the egg's bundle when the band has gone.
  redirect = Redirect::None;
  UIFestiveEggPopup::CreateFestiveEggFromUI(EasterEggUILocations::Flyby);
}

void FlybyPopup::FinishPopup() {
  // Set before the early return, so the popup counts as done even when no screen manager is alive.
  popUpComplete = true;
  if (!UIScreenManager::IsAlive()) return;
  UIScreenManager& screens = *UIScreenManager::Instance();
  screens.UnregisterClickBlockSource(ClickBlockKey);
  switch (redirect) {
    case Redirect::None:
      break;
    case Redirect::Store:
      screens.Show("UIStoreScreen");
      break;
    case Redirect::Chests:
      screens.Show("ChestScreen");
      break;
    case Redirect::BiomeQuests:
      screens.Show("BiomeScreen");
      if (UIScreen* active = screens.GetActiveScreen()) {
        // The tab is changed only if the active screen turns out to have tabs; any other screen is
        // left as it opened.
        if (auto* tabs = dynamic_cast<UITabbedWindow*>(active)) tabs->ShowTabIndex(2);
      }
      break;
  }
}
