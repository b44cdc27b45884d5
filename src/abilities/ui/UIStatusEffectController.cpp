#include "abilities/ui/UIStatusEffectController.h"

#include <cmath>
#include <optional>

#include "abilities/AbilityController.h"
#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "economy/boost/BoostController.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Numbers.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/Localizer.h"
#include "foundation/TimerController.h"
#include "platform/cta/UICTAController.h"
#include "ui/GUIUtil.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/behaviours/UIWallOverlay.h"
#include "ui/hud/UIHUDController.h"
#include "ui/hud/UINextGoal.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Room.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Toast.h"

namespace {

/// The advert's boost of picks per second keeps its own seconds in the save rather than a record of the status
/// effects: its line reads them there, as a record of the effect with that time left.
bool IsAdvertBoost(const StatusEffectEntity* effect) {
  const StatusEffectManagerData* effects = StatusEffectManagerData::Instance();
  return effect && effects && effects->adViewPPSBoostStatusEffectEntity.Get() == effect;
}

std::optional<StatusEffectData> RecordOf(const StatusEffectEntity* effect) {
  if (!effect) return std::nullopt;
  if (IsAdvertBoost(effect) && BoostController::IsActive()) {
    return StatusEffectData{.id = effect->id,
                            .durationRemaining = static_cast<float>(BoostController::SecondsRemaining()),
                            .statusValueFloat = BoostController::BoostPercent};
  }
  const auto& records = StatusEffectController::CurrentInUseStatusEffects();
  const auto found = records.find(effect->id);
  if (found == records.end()) return std::nullopt;
  return found->second;
}

std::string Truncated(float value) { return std::to_string(Saturate<int64_t>(std::trunc(value))); }

/// Width of the bubble's lines where no goal's column gives one.
constexpr float LINE_WIDTH = 300;

}  // namespace

// A line.

void UIStatusEffectLine::Start() {
  TimerController::SubscribeToTimer(AbilityController::timerName, {this, &UIStatusEffectLine::TimerTick});
  unlimitedString = Terms::Get("STATUS/DURATION_UNLIMITED");
}

void UIStatusEffectLine::OnDestroy() {
  TimerController::UnsubscribeToTimer(AbilityController::timerName, {this, &UIStatusEffectLine::TimerTick});
}

void UIStatusEffectLine::SetupLine(const StatusEffectEntity& definition) {
  StatEffect = &definition;
  if (TimerText && definition.disableTimerDisplay) TimerText->Object().SetActive(false);
  if (TitleLoc) TitleLoc->SetTerm(definition.NameKey());
  UpdateIcon();
  if (const std::optional<StatusEffectData> record = RecordOf(StatEffect)) {
    SetDescription(record->statusValueFloat);
  } else {
    SetDescription(definition.statusValueFloat);
  }
}

void UIStatusEffectLine::SetDescription(float value) {
  if (!DescriptionLoc || !StatEffect) return;
  DescriptionLoc->SetTerm(StatEffect->NameKey() + "_DESC",
                          {{Localizer::NUM_KEY, BoostForStatFloat(StatEffect->statToModify, value)}});
}

void UIStatusEffectLine::UpdateIcon() {
  const std::optional<StatusEffectData> record = RecordOf(StatEffect);
  if (!record || !Icon) return;
  std::string picture = StatEffect->statusIcon.Name();
  if (StatEffect->hasSpriteForValues && !StatEffect->valueIcons.empty()) {
    picture = StatEffect->valueIcons.front().icon.Name();
    for (const ValueIcon& step : StatEffect->valueIcons) {
      if (step.value <= record->statusValueFloat) picture = step.icon.Name();
    }
  }
  Icon->SetSprite(kit::PictureOf(picture));
  Icon->SetColor(Color::White);
}

std::string UIStatusEffectLine::BoostForStatFloat(Stat stat, float value) {
  switch (stat) {
    case Stat::BlockAdder:
    case Stat::AutoclickingEnabled:
    case Stat::Overheat:
      return "+" + Truncated(value);
    case Stat::TempPPSBoostPercent:
      if (const float times = value / 100; times == std::trunc(times)) return "x" + Truncated(times + 1);
      break;
    case Stat::Purity:
      return Truncated(std::nearbyint(value * 100)) + "%";
    default:
      break;
  }
  return "+" + Truncated(value) + "%";
}

void UIStatusEffectLine::TimerTick() {
  const std::optional<StatusEffectData> record = RecordOf(StatEffect);
  const bool active = record && record->durationRemaining >= 1;
  if (active) {
    if (TimerText) {
      TimerText->SetText(
          std::isinf(record->durationRemaining)
              ? unlimitedString
              : GUIUtil::SecondsToMinutesPrettyString(Saturate<int32_t>(std::trunc(record->durationRemaining))));
    }
    SetDescription(record->statusValueFloat);
    UpdateIcon();
  }
  const bool shown = Object().ActiveSelf();
  if (active && !shown) {
    Object().SetActive(true);
    if (UIStatusEffectController::Instance) UIStatusEffectController::Instance->ShowInfoBubbleCallback();
  } else if (!active && shown) {
    Object().SetActive(false);
  }
}

kit::Words UIStatusEffectLine::WhatItIs() const {
  if (!StatEffect) return kit::Literal("");
  const std::optional<StatusEffectData> record = RecordOf(StatEffect);
  const float value = record ? record->statusValueFloat : StatEffect->statusValueFloat;
  std::string what = Terms::Get(StatEffect->NameKey() + "_DESC",
                                {{Localizer::NUM_KEY, BoostForStatFloat(StatEffect->statToModify, value)}});
  // The line's own words open with a capital; within the note they follow its name.
  if (!what.empty() && what[0] >= 'A' && what[0] <= 'Z') what[0] = static_cast<char>(what[0] - 'A' + 'a');
  const std::string fromTerm = StatEffect->NameKey() + "_FROM";
  const std::string from = Terms::Has(fromTerm) ? " " + Terms::Get(fromTerm) : std::string();
  const double left = record ? record->durationRemaining : 0;
  const std::string name = Terms::Get(StatEffect->NameKey());
  if (std::isinf(left)) return {"STATUS/TellNoEnd", {{"NAME", name}, {"WHAT", what}, {"FROM", from}}};
  const std::string time = GUIUtil::SecondsToTimeCharStringInText(Saturate<int32_t>(std::trunc(left)));
  return {"STATUS/Tell", {{"NAME", name}, {"WHAT", what}, {"TIME", time}, {"FROM", from}}};
}

void UIStatusEffectLine::Build(GameObject& root) {
  auto& line = root.AddComponent<UIStatusEffectLine>();
  // A tap on the line says what the effect is, what it does and what brought it.
  kit::SayOnTap(root, [&line] { return line.WhatItIs(); });
  kit::Fix(root, {-1, -1}, {1, 0});
  auto row = kit::Row(root);
  line.Icon = row.Picture("", Theme::IconSize * 0.6f);
  // The words take what the column leaves beside the picture, the time left under them, so that a line fits the
  // narrow column it stands in.
  auto words = row.Column();
  line.TitleLoc = words.Caption(kit::Literal(""), Tone::Text);
  line.DescriptionLoc = words.Caption(kit::Literal(""), Tone::Go);
  line.TimerText = words.Caption(kit::Literal(""), Tone::Picks);
  root.SetActive(false);
}

// The list.

void UIStatusEffectController::Awake() {
  Instance = *this;
  if (RootRect) defaultWidth = RectOf(*RootRect).SizeDelta().x;
}

void UIStatusEffectController::OnDestroy() {
  BoostController::OnBoostChanged -= Callback<>(this, &UIStatusEffectController::RefreshAll);
  if (Instance.Get() == this) Instance = {};
}

void UIStatusEffectController::Start() {
  // The advert's boost starts and ends apart from the status effects, which refresh the list themselves.
  BoostController::OnBoostChanged += Callback<>(this, &UIStatusEffectController::RefreshAll);
  StartRoutine(MakeLines());
}

Routine UIStatusEffectController::MakeLines() {
  co_await Wait::NextFrame();
  const StatusEffectManagerData* effects = StatusEffectManagerData::Instance();
  if (StatusEffectBubbleRoot && effects) {
    for (const auto& entry : effects->allStatusEffectEntities) {
      const StatusEffectEntity* effect = entry.Get();
      if (!effect) continue;
      GameObject* object = Resources::Instantiate(UIStatusEffectLine::TEMPLATE, StatusEffectBubbleRoot.Get());
      UIStatusEffectLine* line = object ? object->GetComponent<UIStatusEffectLine>() : nullptr;
      if (!line) continue;
      line->SetupLine(*effect);
      StatusEffectLines.insert_or_assign(effect->id, *line);
    }
  }
  RefreshAll();
}

void UIStatusEffectController::RefreshAll() {
  for (auto& [id, line] : StatusEffectLines) {
    if (line) line->TimerTick();
  }
  RefreshUIIcon();
}

void UIStatusEffectController::RefreshUIIcon() {
  if (!RootRect) return;
  const bool any = AnyEffect();
  if (rootWidth) rootWidth->ChangeRectWidth(any ? defaultWidth : 0);
  // A folded bubble draws nothing at all.
  RootRect->SetActive(any && OverWallInView());
}

bool UIStatusEffectController::AnyEffect() {
  return BoostController::IsActive() ||
         (StatusEffectController::IsAlive() && StatusEffectController::Instance()->IsAnyStatusEffectActive());
}

bool UIStatusEffectController::OverWallInView() {
  // The bubble floats over the wall on the bar's canvas, which draws above the menus: it hides while a menu or a
  // popup covers the wall, and while the block-sync panel, which pulls down over the same corner, is open.
  const bool panelOpen = UIBlockSyncTab::IsAlive() && UIBlockSyncTab::Instance()->IsOpen();
  return !panelOpen && UIHUDController::WallInView();
}

void UIStatusEffectController::Update() {
  if (RootRect && RootRect->ActiveSelf() != (AnyEffect() && OverWallInView())) RefreshUIIcon();
  if (RootRect) Place(RectOf(*RootRect));
}

void UIStatusEffectController::Place(RectTransform& rect) {
  // Under the next goal, in its column at the wall's right edge, whichever way the screen is turned: the wall's
  // middle takes the taps, the pickaxe swings low on the right and the ability bar stands at the foot, while the
  // column under the goal stays clear.
  if (const RectTransform* column = UINextGoal::Column()) {
    const Vec2 from = {column->AnchorMin().x, 1}, to = {column->AnchorMax().x, 1};
    if (rect.AnchorMin() != from || rect.AnchorMax() != to) rect.SetAnchors(from, to);
    if (rect.Pivot() != Vec2(0.5f, 1)) rect.SetPivot({0.5f, 1});
    // Under whatever the goal's card draws, should its words outgrow it for a moment, and never over them.
    GameObject* card = UINextGoal::ShownCard();
    const float overhang = card ? kit::OverhangBelow(RectOf(*card)) : 0.0f;
    Vec2 foot = {column->AnchoredPosition().x,
                 column->AnchoredPosition().y - column->SizeDelta().y - overhang - Theme::Gap};
    // Upright the call-to-action buttons stand down the same edge from a fixed height, beside the goal's foot: where
    // the card would reach them, it hangs under them instead, so no button lies over its words. Sideways they begin
    // under the card, and the ability bar leaves no room below them.
    const RectTransform* buttons = Input::IsLandscape() ? nullptr : UICTAController::ShownFrame();
    if (buttons) {
      const float buttonsTop = buttons->AnchoredPosition().y, buttonsFoot = buttonsTop - buttons->SizeDelta().y;
      const float cardFoot = foot.y - rect.SizeDelta().y;
      if (foot.y > buttonsFoot && cardFoot < buttonsTop) foot.y = buttonsFoot - Theme::Gap;
    }
    if (rect.AnchoredPosition() != foot) rect.SetAnchoredPosition(foot);
    defaultWidth = column->SizeDelta().x;
    if (rect.SizeDelta().x != defaultWidth) rect.SetSizeDelta({defaultWidth, rect.SizeDelta().y});
    return;
  }
  // Without a goal's column, just above the ability bar, which stands over the menu bar upright and at the foot of
  // the wall sideways.
  const float lift = UIAbilityScreen::RowTop(Input::IsLandscape()) + Theme::Gap;
  if (rect.AnchoredPosition() != Vec2(-Theme::Gap, lift)) rect.SetAnchoredPosition({-Theme::Gap, lift});
}

void UIStatusEffectController::Refresh() {
  if (Instance) Instance->RefreshAll();
}

void UIStatusEffectController::Build(GameObject& parent) {
  GameObject& root = kit::MakePart(parent, "StatusEffects");
  RectTransform& rect = RectOf(root);
  // Low on the right, just above the ability bar, growing upwards, until `Place` finds the goal's column to hang
  // under: the top is taken by the block-sync tab, the power meter and the trackers.
  rect.SetAnchors({1, 0}, {1, 0});
  rect.SetPivot({1, 0});
  rect.SetAnchoredPosition({-Theme::Gap, UIAbilityScreen::RowTop(false) + Theme::Gap});
  rect.SetSizeDelta({LINE_WIDTH + 2 * Theme::Inset, 0});
  auto& bubble = root.AddComponent<Image>();
  Theme::Paint(bubble, Theme::Rounded(), Theme::Of(Tone::Panel).WithAlpha(0.85f));
  bubble.SetRaycastTarget(false);
  UIWallOverlay::AddTo(root);
  auto lines = kit::Column(root);
  // Low over the wall, but with a card's inset at its sides, so that no effect's words run up to its edge.
  lines.PadAsCard(Theme::Inset / 2);
  root.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                ContentSizeFitter::Fit::PreferredSize);
  // Awake reads the bubble's width, so the references go in before the list is added.
  root.SetActive(false);
  auto& list = parent.AddComponent<UIStatusEffectController>();
  list.RootRect = root;
  root.AddComponent<kit::KeptInSight>();
  auto& width = root.AddComponent<UIRectHelper>();
  width.rectTransformTarget = rect;
  list.rootWidth = width;
  list.StatusEffectBubbleRoot = root;
  list.defaultWidth = rect.SizeDelta().x;
}
