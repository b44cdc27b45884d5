#include "pickaxes/power/PickaxePowerGUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Math.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "foundation/ResourceManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "presentation/audio/AudioManager.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/widgets/UIInfoBubble.h"

namespace {

constexpr float BOUNCE_SCALE = 1.35f;
constexpr float COOLDOWN_BUBBLE_WIDTH = 300;
constexpr double BOUNCE_UP_SECONDS = 0.12, BOUNCE_DOWN_SECONDS = 0.5;

/// The tint the meter rests in; a flash goes from it to the power's colour and back. The bar rests in the energy
/// tone instead, and follows the flash by the same share.
Color RestColour() { return Color::White; }

/// What the line under the bar shows outside a cooldown, kept where the cooldown keeps its last whole second.
constexpr int32_t FILLING = -1, ON_FIRE = -2;

Color BarColour(Color tint) {
  const Color power = ResourceManager::powColor;
  const float share = power.r == 1 ? 0 : Clamp01((1 - tint.r) / (1 - power.r));
  return Lerp(Theme::Of(Tone::Energy), power, share);
}

}  // namespace

float PickaxePowerGUI::CooldownFill(float elapsed) {
  if (elapsed <= 0.05f) return elapsed / 0.05f * 0.2f;
  if (elapsed < 0.95f) return 0.2f + (elapsed - 0.05f) / 0.9f * 0.7f;
  return 0.9f + (elapsed - 0.95f) / 0.05f * 0.1f;
}

void PickaxePowerGUI::Build(GameObject& parent) {
  GameObject& holder = kit::MakePart(parent, "PowerMeter");
  auto& meter = holder.AddComponent<PickaxePowerGUI>();
  GameObject& shown = kit::MakePart(holder, "Meter");
  RectOf(shown).Fill();
  meter.content = shown;
  auto row = kit::Row(shown);
  row.Pad(6);
  // The outline stays dim behind the fill, so the icon reads as empty until the cooldown fills it.
  Image& outline = row.Picture("ui/fire", Theme::IconSize / 2);
  outline.SetColor(Theme::Of(Tone::Edge));
  Image& fill = kit::MakePicture(outline.Object(), "ui/fire");
  RectOf(fill.Object()).Fill();
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::Fill::Vertical);
  fill.SetRaycastTarget(false);
  auto column = row.Column();
  meter.powerChargeFill = column.Bar(Tone::Energy);
  meter.cooldownText = column.Text(kit::Literal(""), TextRole::Caption, Tone::Text);
  // One line under the bar: in a wall narrowed by a squarer window the line shrinks towards the floor before it
  // would push a word onto the world below.
  TextStyle line = Theme::OnWorld(TextRole::Caption);
  line.autoSize = true;
  line.maxSize = line.size;
  line.minSize = Theme::SmallestText;
  line.wrap = false;
  meter.cooldownText->SetStyle(line);
  meter.outlineImage = outline;
  meter.fillImage = fill;
  // A tap beside the icon, on the bar or its line, says what the meter is for.
  kit::SayOnTap(shown, &PickaxePowerGUI::WhatItIs);
  // The icon answers a tap with the time left, in a bubble that hangs under the meter.
  Button& tap = outline.Object().AddComponent<Button>();
  tap.OnClick += {meter, &PickaxePowerGUI::ToggleCooldownBox};
  GameObject& bubble = kit::MakePart(holder, "CooldownBubble");
  RectOf(bubble).Place(Vec2(0, 0), {COOLDOWN_BUBBLE_WIDTH, Theme::ButtonHeight}, {0, -Theme::Gap / 2});
  RectOf(bubble).SetPivot(Vec2(0, 1));
  Image& face = bubble.AddComponent<Image>();
  Theme::Paint(face, Theme::Rounded(), Theme::Of(Tone::Panel));
  face.SetRaycastTarget(false);
  auto& group = bubble.AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  Label& text = kit::MakeLabel(bubble, "Text", kit::Words("PICKAXE_SCREENS/Cooldown", {{"NUM", ""}}),
                               Theme::Text(TextRole::Caption, Tone::Text));
  RectOf(text.Object()).Fill(Theme::Gap / 2);
  auto& info = bubble.AddComponent<UIInfoBubble>();
  info.rootCG = group;
  auto& bubbles = holder.AddComponent<UIInfoBubbleController>();
  meter.cooldownBubbleText = text;
  meter.onCooldownInfoBubbleShow += {bubbles, [&bubbles, &info] { bubbles.ToggleBubble(info); }};
}

const char* PickaxePowerGUI::CooldownTerm(int32_t seconds) {
  return seconds < 60 ? "PICKAXE_SCREENS/CooldownSeconds" : "PICKAXE_SCREENS/Cooldown";
}

kit::Words PickaxePowerGUI::WhatItIs() {
  const std::string blocks = std::to_string(static_cast<int>(std::ceil(1 / PickaxePowerController::BlockThreshold)));
  const PickaxeData* pick = PickaxeController::IsAlive() ? PickaxeController::ActivePickaxe() : nullptr;
  if (!pick || PickaxeController::GetPowIconPicture(*pick).empty()) {
    return {"PICKAXE_SCREENS/TellPowerNone", {{"NUM", blocks}}};
  }
  const auto seconds = static_cast<int32_t>(std::lround(PickaxePowerController::NextDuration()));
  const auto rest = static_cast<int32_t>(std::lround(PickaxePowerController::GetBaseCoolDown()));
  return {"PICKAXE_SCREENS/TellPower",
          {{"NUM", blocks},
           {"NAME", Terms::Get("PICKAXE_POWERS/" + pick->pickaxePowerData.id)},
           {"SECONDS", GUIUtil::SecondsToTimeCharStringInText(seconds)},
           {"REST", GUIUtil::SecondsToTimeCharStringInText(rest)}}};
}

void PickaxePowerGUI::Awake() {
  if (instance && &*instance != this) {
    Destroy(Object());
    return;
  }
  instance = *this;
}

void PickaxePowerGUI::Start() {
  lerpingPowColor = RestColour();
  PickaxePowerController::PickaxePowerBlockUpdateEvent += {this, &PickaxePowerGUI::OnPowerProgressUpdate};
  PickaxePowerController::PickaxePowerEvent += {this, &PickaxePowerGUI::OnPowerEvent};
  PickaxeGO_Controller::PickaxeChange += {this, &PickaxePowerGUI::OnPickaxeChange};
  if (powerChargeFill) powerChargeFill->SetValue(0);
  if (fillImage) fillImage->SetFillAmount(PickaxePowerController::CurrentPowerState() == PowerState::Cooldown ? 0 : 1);
  UpdatePowerIcon();
  // The cooldown's end is heard whenever it comes, often in the frame that greets a player coming back: its sound is
  // made beside the game meanwhile, not in that frame.
  AudioManager::Prepare(AudioLabel::PickaxePowerReady);
}

void PickaxePowerGUI::OnDestroy() {
  PickaxePowerController::PickaxePowerBlockUpdateEvent -= {this, &PickaxePowerGUI::OnPowerProgressUpdate};
  PickaxePowerController::PickaxePowerEvent -= {this, &PickaxePowerGUI::OnPowerEvent};
  PickaxeGO_Controller::PickaxeChange -= {this, &PickaxePowerGUI::OnPickaxeChange};
}

float PickaxePowerGUI::ChargeValue() const { return powerChargeFill ? powerChargeFill->Value() : 0; }

float PickaxePowerGUI::IconFill() const { return fillImage ? fillImage->FillAmount() : 0; }

void PickaxePowerGUI::UpdatePowerIcon() {
  const PickaxeData* pick = PickaxeController::IsAlive() ? PickaxeController::ActivePickaxe() : nullptr;
  const std::string picture = pick ? PickaxeController::GetPowIconPicture(*pick) : std::string();
  if (outlineImage) outlineImage->SetSprite(kit::PictureOf(picture));
  if (fillImage) fillImage->SetSprite(kit::PictureOf(picture));
}

void PickaxePowerGUI::Place() {
  // Across the top of the wall, under the header in portrait and beside the menus in landscape, where a thumb
  // reaches it and no falling block hides it.
  const bool landscape = Input::IsLandscape();
  RectTransform& rect = RectOf(Object());
  // The left half, so that the boss's and the mobs' buttons on the right stay clear. Sideways it ends a gap short
  // of the block-sync panel's pull tab, which stands beside it on the right.
  const float left = landscape ? Theme::LandscapeMenuShare + 0.03f : 0.04f;
  const float pullTab =
      Theme::LandscapeMenuShare + (1 - Theme::LandscapeMenuShare) * UIBlockSyncTab::LandscapePullTabLeftShare;
  rect.SetAnchors(Vec2(left, 1), Vec2(landscape ? pullTab : 0.52f, 1));
  rect.SetPivot(Vec2(0.5f, 1));
  // The tab itself stands a gap inside its share, so the meter gives up two.
  const float shortOfTab = landscape ? 2 * Theme::Gap : 0;
  rect.SetSizeDelta({-shortOfTab, Theme::IconSize});
  rect.SetAnchoredPosition({-shortOfTab / 2, -(landscape ? Theme::Gap : Theme::HeaderHeight + Theme::Gap)});
  // It belongs to the wall: a menu or a popup over the wall hides it, and a menu beside the wall does not.
  // The block-sync panel pulls down over the same spot; open, it is what the player is using.
  // A fight owns the wall, and its bars and chat hold the top of it.
  const bool panelOpen = UIBlockSyncTab::IsAlive() && UIBlockSyncTab::Instance()->IsOpen();
  const bool fight = BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive();
  const bool visible = !panelOpen && !fight && UIHUDController::WallInView();
  if (content && content->ActiveSelf() != visible) content->SetActive(visible);
}

void PickaxePowerGUI::Update() {
  Place();
  if (PickaxePowerController::CurrentPowerState() == PowerState::Cooldown) {
    // Back from time away the cooldown may have run past its end until the next tick: it shows as done, not below.
    const float left = std::max(0.0f, PickaxePowerController::CurrentCooldown());
    const auto whole = static_cast<int32_t>(left);
    if (whole != prevCooldown) {
      prevCooldown = whole;
      if (cooldownText) {
        // The time alone says nothing of what it counts down to: its caption does. It is the clock of every cooldown,
        // as the ability buttons under the wall write theirs, which under a minute is the seconds alone: the
        // sentence names their unit then.
        kit::Words(CooldownTerm(whole), {{"NUM", GUIUtil::SecondsToMinutesPrettyString(whole)}}).ShowOn(*cooldownText);
        cooldownText->Object().SetActive(true);
      }
      const float base = PickaxePowerController::GetBaseCoolDown();
      const float elapsed = base > 0 ? Clamp01(1 - left / base) : 1.0f;
      if (fillImage) fillImage->SetFillAmount(CooldownFill(elapsed));
    }
  } else if (cooldownText) {
    // Outside the cooldown the line says what the bar fills towards.
    const bool active = PickaxePowerController::IsActive();
    if (prevCooldown != (active ? ON_FIRE : FILLING)) {
      prevCooldown = active ? ON_FIRE : FILLING;
      kit::Words(active ? "PICKAXE_SCREENS/PowerOnFire" : "PICKAXE_SCREENS/PowerFilling").ShowOn(*cooldownText);
      cooldownText->Object().SetActive(true);
    }
  }
  ShowTint();
}

void PickaxePowerGUI::ShowTint() {
  if (fillImage) fillImage->SetColor(lerpingPowColor);
  if (!powerChargeFill) return;
  if (GameObject* fill = powerChargeFill->Object().Find("Fill")) {
    if (auto* image = fill->GetComponent<Image>()) image->SetColor(BarColour(lerpingPowColor));
  }
}

void PickaxePowerGUI::OnPowerProgressUpdate() {
  const float meter = PickaxePowerController::PercentCompleteThreshold;
  if (meter >= 1.0f || PickaxePowerController::IsActive()) return;
  StopBar();
  powerChargeFill->SetValue(meter);
  Pop(0, 0, 0.2);
  StartBar(meter / PickaxePowerController::DecayPercentPerSecond, meter);
}

void PickaxePowerGUI::OnPowerEvent(PowerState state) {
  switch (state) {
    case PowerState::Ready:
      if (fillImage) fillImage->SetFillAmount(1);
      break;
    case PowerState::Active:
      StopBar();
      StopPop();
      lerpingPowColor = ResourceManager::powColor;
      powerChargeFill->SetValue(1);
      StartBar(PickaxePowerController::CurrentDuration, 1);
      break;
    case PowerState::End:
      StopBar();
      StopPop();
      lerpingPowColor = RestColour();
      powerChargeFill->SetValue(0);
      if (fillImage) fillImage->SetFillAmount(0);
      break;
    case PowerState::CooldownComplete:
      AudioManager::Play(AudioLabel::PickaxePowerReady, 0);
      Pop(0.1, 1, 0.5);
      if (fillImage) fillImage->SetFillAmount(1);
      BounceIcon();
      break;
    default:
      break;
  }
}

void PickaxePowerGUI::OnPickaxeChange() {
  StopBar();
  StopPop();
  lerpingPowColor = PickaxePowerController::IsActive() ? ResourceManager::powColor : RestColour();
  StartBar(0.5, PickaxePowerController::PercentCompleteThreshold);
  UpdatePowerIcon();
}

void PickaxePowerGUI::RefreshDurationAnimation() {
  if (!PickaxePowerController::IsActive() || !powerChargeFill) return;
  StopBar();
  const float total = PickaxePowerController::TotalDuration;
  const float left = PickaxePowerController::CurrentDuration;
  powerChargeFill->SetValue(total > 0 ? left / total : 0);
  StartBar(left, powerChargeFill->Value());
}

void PickaxePowerGUI::ToggleCooldownBox() {
  const PowerState state = PickaxePowerController::CurrentPowerState();
  if (state != PowerState::Cooldown && state != PowerState::End) return;
  if (cooldownBubbleText) {
    kit::Words(CooldownTerm(prevCooldown), {{"NUM", GUIUtil::SecondsToMinutesPrettyString(prevCooldown)}})
        .ShowOn(*cooldownBubbleText);
  }
  onCooldownInfoBubbleShow();
}

void PickaxePowerGUI::StartBar(double seconds, float from) { barRoutine = StartRoutine(Drain(seconds, from)); }

void PickaxePowerGUI::StopBar() {
  StopRoutine(barRoutine);
  barRoutine = {};
}

void PickaxePowerGUI::BounceIcon() {
  if (!outlineImage) return;
  Transform& icon = outlineImage->GetTransform();
  Tweens::CancelAll(icon.Object());
  icon.SetLocalScale(Vec3(1));
  const auto read = [&icon] { return icon.LocalScale(); };
  const auto write = [&icon](Vec3 scale) { icon.SetLocalScale(scale); };
  Tweens::Value<Vec3>(icon.Object(), read, write, Vec3(BOUNCE_SCALE), BOUNCE_UP_SECONDS)
      .Ease(Ease::OutQuad)
      .OnComplete(Callback<>(icon.Object(), [&icon, read, write] {
        Tweens::Value<Vec3>(icon.Object(), read, write, Vec3(1), BOUNCE_DOWN_SECONDS).Ease(Ease::OutBounce);
      }));
}

void PickaxePowerGUI::Pop(double in, double hold, double out) {
  StopPop();
  colourRoutine = StartRoutine(ColourPop(in, hold, out));
}

void PickaxePowerGUI::StopPop() {
  StopRoutine(colourRoutine);
  colourRoutine = {};
}

Routine PickaxePowerGUI::Drain(double seconds, float from) {
  const double start = Time::RealTime();
  while (true) {
    const double elapsed = Time::RealTime() - start;
    if (!(seconds > elapsed)) break;
    powerChargeFill->SetValue(from * (1 - Clamp01(static_cast<float>(elapsed / seconds))));
    co_await Wait::EndOfFrame();
  }
}

Routine PickaxePowerGUI::ColourPop(double in, double hold, double out) {
  const Color power = ResourceManager::powColor;
  if (in > 0) {
    const Color start = lerpingPowColor;
    for (double p = 0; p < 1; p += lerpSmoothness / in) {
      lerpingPowColor = Lerp(start, power, static_cast<float>(p));
      co_await Wait::Seconds(lerpSmoothness);
    }
  }
  lerpingPowColor = power;
  co_await Wait::Seconds(hold);
  if (out > 0) {
    const Color start = lerpingPowColor;
    for (double p = 0; p < 1; p += lerpSmoothness / out) {
      lerpingPowColor = Lerp(start, RestColour(), static_cast<float>(p));
      co_await Wait::Seconds(lerpSmoothness);
    }
  }
  lerpingPowColor = RestColour();
}
