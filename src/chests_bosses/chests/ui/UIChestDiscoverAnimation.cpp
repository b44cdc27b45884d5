/*
 * Plays the short modal screen for a found chest: a burst of stars, the chest springing up, then a
 * turning glow and badges, and at last the picture flying off to the chest button. Build makes the
 * parts once and hides those that come later, Present asks the screen manager for the screen and
 * hands it the find, and Show starts the tweens and two timed calls. One timer brings the badges
 * and the other ends the screen; a tap can end it sooner. Both endings meet in CompleteAnimation,
 * where the completeCalled flag lets only the first through.
 */
#include "chests_bosses/chests/ui/UIChestDiscoverAnimation.h"

#include <cmath>
#include <numbers>

#include "chests_bosses/ChestEntity.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "foundation/ResourceManager.h"
#include "presentation/audio/AudioManager.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/legacy/InventoryPop.h"

namespace {

constexpr int SPARKS = 12;
constexpr int RAYS = 6;
constexpr float CHEST_SIZE = 180;
constexpr float GLOW_SIZE = 380;
/// Degrees a second the glow turns.
constexpr float GLOW_TURN = 40;

// Makes a hidden badge; ShowBadges decides later whether it comes up.
GameObject& MakeBadge(GameObject& parent, std::string name, const kit::Words& words, Tone tone, Vec2 at) {
  GameObject& badge = kit::MakePart(parent, std::move(name));
  RectOf(badge).Place(Vec2(0.5f), Vec2(220, 52), at);
  Theme::Paint(badge.AddComponent<Image>(), Theme::RoundedWithLip(), Theme::Of(tone));
  auto text = kit::Column(badge);
  text.Heading(words, Tone::Ink);
  badge.SetActive(false);
  return badge;
}

}  // namespace

// Gives nullptr when the find has no chest entity or the screen manager is gone, so callers must
// check the result. The find is handed over after the screen is shown, which is why SetChestIcon
// works on a screen whose tweens may already run.
UIChestDiscoverAnimation* UIChestDiscoverAnimation::Present(const ChestDiscoveryItem& item) {
  if (!item.chestEntity || !UIScreenManager::IsAlive()) return nullptr;
  auto* screen = UIScreenManager::Instance()->Show<UIChestDiscoverAnimation>(ScreenName);
  if (screen) screen->SetChestIcon(item);
  return screen;
}

void UIChestDiscoverAnimation::SetChestIcon(const ChestDiscoveryItem& chestDiscoveryItemToSet) {
  chestDiscoveryItem = chestDiscoveryItemToSet;
  const ChestEntity* chest = chestDiscoveryItem.chestEntity;
  if (!chest) return;
  if (chestIcon) {
    chestIcon->SetSprite(kit::PictureOf(chest->chestSprite.Name()));
    chestIcon->SetColor(Color::White);
  }
  if (chestName) chestName->SetTerm(chest->NameKey());
  // A flavour colour that does not parse falls back to the Picks tone, so the burst has a tint
  // either way.
  const Color tint = Color::Parse(chest->flavorColor).value_or(Theme::Of(Tone::Picks));
  for (const Ref<Image>& spark : burstSparks) {
    if (spark) spark->SetColor(tint);
  }
}

void UIChestDiscoverAnimation::FinishEarly() {
  // Real time is measured from Show. A tap 0.5 seconds in is ignored; one at 0.6 or later ends the
  // screen, by when the chest's 0.45 second spring is over.
  if (Time::RealTime() - shownAt >= TAP_GRACE) CompleteAnimation();
}

void UIChestDiscoverAnimation::Show() {
  UIScreen::Show();
  shownAt = Time::RealTime();
  AudioManager::Play(AudioLabel::CheerfulPopup, 0);
  if (rootCanvas) rootCanvas->SetAlpha(1);
  if (chestIcon) {
    // The chest springs up from nothing.
    Transform& icon = chestIcon->Object().GetTransform();
    // The scale must be cut down before the tween is made, since the tween runs from the current
    // scale up to 1.
    icon.SetLocalScale(Vec3(0.2f));
    Tweens::Value<Vec3>(
        chestIcon->Object(), [&icon] { return icon.LocalScale(); }, [&icon](Vec3 scale) { icon.SetLocalScale(scale); },
        Vec3(1), 0.45)
        .Ease(Ease::OutBack);
  }
  Burst();
  if (spinGlowCG) {
    CanvasGroup& glow = *spinGlowCG;
    // The glow was built with alpha 0 and stays so for the first second, then reaches full
    // strength at about 1.33 seconds.
    Tweens::Number(glow, 0, 1, 0.33, [&glow](float alpha) { glow.SetAlpha(alpha); }).Delay(BADGE_DELAY);
  }
  Invoke({this, &UIChestDiscoverAnimation::ShowBadges}, BADGE_DELAY);
  // This timer is not cancelled by an early tap; completeCalled makes a late call harmless.
  Invoke({this, &UIChestDiscoverAnimation::CompleteAnimation}, SHOW_SECONDS);
}

void UIChestDiscoverAnimation::Burst() {
  for (size_t index = 0; index < burstSparks.size(); ++index) {
    if (!burstSparks[index]) continue;
    GameObject& spark = burstSparks[index]->Object();
    // Twelve sparks stand 30 degrees apart: index 3 gives 90 degrees, straight up, and ends 190
    // units from the centre.
    const float angle = static_cast<float>(index) * 2 * std::numbers::pi_v<float> / static_cast<float>(SPARKS);
    const Vec2 out = Vec2(std::cos(angle), std::sin(angle)) * (GLOW_SIZE * 0.5f);
    RectTransform& rect = RectOf(spark);
    rect.SetAnchoredPosition(Vec2(0));
    Tweens::Value<Vec2>(
        spark, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 at) { rect.SetAnchoredPosition(at); }, out,
        0.6)
        .Ease(Ease::OutCubic);
    Image& picture = *burstSparks[index];
    // The fade runs from 0.4 to 0.9 seconds, overlapping the end of the 0.6 second flight. It
    // reads the colour anew at each step and changes only its alpha, so a tint set by SetChestIcon
    // after the burst began is kept.
    Tweens::Number(picture, 1, 0, 0.5, [&picture](float alpha) {
      picture.SetColor(picture.GetColor().WithAlpha(alpha));
    }).Delay(0.4);
  }
}

void UIChestDiscoverAnimation::ShowBadges() {
  if (!chestDiscoveryItem.chestEntity) return;
  // The two flags are independent, so one find can show both badges, one or neither.
  if (upgradedBadge) upgradedBadge->SetActive(chestDiscoveryItem.isUpgraded);
  if (enlargedBadge) enlargedBadge->SetActive(chestDiscoveryItem.isLargeUpgraded);
}

void UIChestDiscoverAnimation::CompleteAnimation() {
  if (completeCalled) return;
  // Set before anything else happens, so that the tap and the timer cannot send two pictures
  // flying.
  completeCalled = true;
  // The chest flies into the chest button, on the pop's own canvas, so it outlasts the screen.
  if (chestIcon && ResourceManager::inventoryPop) {
    ResourceManager::inventoryPop->TweenIntoPopCanvas(
        chestIcon->GetSprite(), InventoryPop::WindowRectOf(RectOf(chestIcon->Object())),
        static_cast<float>(FLY_SECONDS), 0, Ease::InSine, InventoryPop::BUTTONINDEX_CHEST, &Object());
  }
  Remove();
}

void UIChestDiscoverAnimation::Build(GameObject& root) {
  RectOf(root).Fill();
  auto& screen = root.AddComponent<UIChestDiscoverAnimation>();
  screen.isModal = true;
  auto& group = root.AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  screen.rootCanvas = group;
  root.AddComponent<Image>().SetColor(Theme::Of(Tone::Ink).WithAlpha(0.72f));
  // A tap anywhere ends it early.
  root.AddComponent<Button>().OnClick += {screen, &UIChestDiscoverAnimation::FinishEarly};

  GameObject& glow = kit::MakePart(root, "Glow");
  RectOf(glow).Place(Vec2(0.5f), Vec2(GLOW_SIZE), Vec2(0, 40));
  auto& glowGroup = glow.AddComponent<CanvasGroup>();
  glowGroup.SetAlpha(0);
  screen.spinGlowCG = glowGroup;
  glow.AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 0, GLOW_TURN);
  // A slowly turning sunburst of soft rays behind the chest.
  for (int ray = 0; ray < RAYS; ++ray) {
    GameObject& beam = kit::MakePart(glow, "Ray");
    RectOf(beam).Place(Vec2(0.5f), Vec2(46, GLOW_SIZE));
    // The six beams are turned by 0, 30, 60 and so on up to 150 degrees. Half a turn is enough,
    // because a beam centred on the glow reaches out on both sides.
    beam.GetTransform().SetLocalEulerAngles({0, 0, 180.0f * static_cast<float>(ray) / RAYS});
    Image& light = beam.AddComponent<Image>();
    Theme::Paint(light, Theme::Rounded(), Theme::Of(Tone::Picks).WithAlpha(0.22f));
    // The decorations take no taps themselves, which leaves the tap to the button on the root.
    light.SetRaycastTarget(false);
  }

  GameObject& burst = kit::MakePart(root, "Burst");
  RectOf(burst).Place(Vec2(0.5f), Vec2(0), Vec2(0, 40));
  screen.burstRoot = burst;
  for (int index = 0; index < SPARKS; ++index) {
    Image& spark = kit::MakePicture(burst, "ui/star");
    RectOf(spark.Object()).Place(Vec2(0.5f), Vec2(28));
    spark.SetRaycastTarget(false);
    // Burst spaces its angles by SPARKS, so this list must hold exactly that many for an even
    // ring.
    screen.burstSparks.push_back(spark);
  }

  Image& chest = kit::MakePicture(root, "");
  chest.Object().SetName("Chest");
  RectOf(chest.Object()).Place(Vec2(0.5f), Vec2(CHEST_SIZE), Vec2(0, 40));
  chest.SetRaycastTarget(false);
  screen.chestIcon = chest;

  GameObject& title = kit::MakePart(root, "Title");
  RectOf(title).Place(Vec2(0.5f), Vec2(440, 60), Vec2(0, 40 + GLOW_SIZE * 0.5f + 20));
  kit::Column(title).Title("CHEST_OPEN/DISCOVERED");
  GameObject& name = kit::MakePart(root, "Name");
  RectOf(name).Place(Vec2(0.5f), Vec2(440, 50), Vec2(0, 40 - CHEST_SIZE * 0.5f - 40));
  screen.chestName = kit::Column(name).Heading(kit::Literal(""));
  screen.upgradedBadge =
      MakeBadge(root, "Upgraded", "CHEST_OPEN/UPGRADED", Tone::Go, Vec2(0, 40 - GLOW_SIZE * 0.5f - 20));
  // The centres of the two badges lie at -170 and -232. With a height of 52 each, that leaves a
  // gap of 10 when both show.
  screen.enlargedBadge =
      MakeBadge(root, "Enlarged", "CHEST_OPEN/ENLARGED", Tone::Runic, Vec2(0, 40 - GLOW_SIZE * 0.5f - 82));
}
