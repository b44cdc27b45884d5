#include "chests_bosses/bosses/ui/UIBossTimer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "foundation/Extensions.h"
#include "ui/GUIUtil.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/ChatBoxController.h"

namespace {

/// Seconds of the bars' own moves.
constexpr double BAR_TWEEN = 0.3, SHOW_TIME = 1.5, PLUS_TIME = 1;
/// The win pops in from this share of its size over this many seconds.
constexpr float WIN_POP_FROM = 0.6f;
constexpr double WIN_POP_TIME = 0.35;
/// Played as a fight is lost: two slow falling notes as the boss gets away.
constexpr std::string_view GOT_AWAY_SOUND = "boss_got_away";
/// The time bar flashes red this long when there is no trailing bar to show a loss.
constexpr double FLASH_TIME = 0.3;
constexpr float PANEL_HEIGHT = UIBossTimer::PanelHeight;
constexpr float SPARKLE_SIZE = 30;
/// The height of the fill's strip over the foot of its bar, where the sparkle rides.
constexpr float STRIP_MIDDLE = kit::Bar::FillInset + kit::Bar::StripHeight / 2;

/// A track with a trailing bar and the bar itself over it, both filled from the left.
struct TrailedBar {
  Image* bar;
  Image* trail;
  GameObject* part;
  /// What the bar counts, in words and figures, across it.
  Label* caption;
};

/// The bars carry their counts in words across them, so, as every bar with words does, they keep their fill to a
/// strip along the foot and the words stand above it on the dark track: white on a bright health or time fill would
/// not read.
Image& FilledLayer(GameObject& parent, std::string name, Color color) {
  GameObject& object = kit::MakePart(parent, std::move(name));
  RectTransform& rect = RectOf(object);
  rect.SetAnchors(Vec2(0), Vec2(1, 0));
  rect.SetOffsetMin(Vec2(kit::Bar::FillInset));
  rect.SetOffsetMax({-kit::Bar::FillInset, kit::Bar::FillInset + kit::Bar::StripHeight});
  Image& image = object.AddComponent<Image>();
  Theme::Paint(image, Theme::Rounded(), color);
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::Fill::Horizontal);
  image.SetFillAmount(1);
  image.SetRaycastTarget(false);
  return image;
}

TrailedBar MakeTrailedBar(kit::Stack row, std::string_view picture, Tone tone, Tone trailTone) {
  row.Picture(picture, 36);
  GameObject& part = kit::MakePart(row.Object(), "Bar");
  kit::Fix(part, {100, kit::Bar::TextBarHeight}, {1, 0});
  Image& track = part.AddComponent<Image>();
  Theme::Paint(track, Theme::Rounded(), Theme::Of(Tone::Ink));
  track.SetRaycastTarget(false);
  Image& trail = FilledLayer(part, "Trail", Theme::Of(trailTone));
  Image& bar = FilledLayer(part, "Fill", Theme::Of(tone));
  // A caption's size, shrinking towards the floor only where a narrow column leaves the bar short.
  TextStyle style = Theme::OnWorld(TextRole::Caption, Tone::Text);
  style.wrap = false;
  style.autoSize = true;
  style.maxSize = style.size;
  Label& caption = kit::MakeLabel(part, "Caption", kit::Literal(""), style);
  RectOf(caption.Object()).Fill();
  RectOf(caption.Object()).SetOffsetMin({0, kit::Bar::FillInset + kit::Bar::StripHeight});
  caption.SetRaycastTarget(false);
  return {&bar, &trail, &part, &caption};
}

}  // namespace

void UIBossTimer::Build(GameObject& root) { BuildWidget(root, false); }

void UIBossTimer::BuildRushCanvas(GameObject& root) { BuildWidget(root, true); }

void UIBossTimer::BuildWidget(GameObject& root, bool rushTime) {
  root.AddComponent<Canvas>().SetSortingOrder(UIHUDController::CanvasOrder + 1);
  root.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::Canvas);
  auto& group = root.AddComponent<CanvasGroup>();
  // The fight is played by tapping the world under the bars.
  group.SetBlocksRaycasts(false);
  group.SetInteractable(false);

  // The menus' share of the screen: all of it upright, the left side when sideways.
  GameObject& side = kit::MakePart(root, "Side");
  side.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  GameObject& backdrop = kit::MakePart(side, "Backdrop");
  RectTransform& backdropRect = RectOf(backdrop);
  backdropRect.SetAnchors(Vec2(0), Vec2(1));
  RectTransformExtensions::SetLeftTopRightBottom(backdropRect, 0, Theme::HeaderHeight, 0, Theme::MenuBarHeight);
  Image& shade = backdrop.AddComponent<Image>();
  shade.SetColor(Theme::Of(Tone::Panel));
  shade.SetRaycastTarget(false);
  // The boss's portrait fills the room under the panel, as large as fits: the side is only as tall as the screen is
  // short.
  Image& portrait = kit::MakePicture(backdrop, "bosses/mole");
  RectTransform& portraitRect = RectOf(portrait.Object());
  portraitRect.SetAnchors(Vec2(0), Vec2(1));
  RectTransformExtensions::SetLeftTopRightBottom(portraitRect, Theme::Margin,
                                                 Theme::Gap + UIBossTimer::PanelHeightFor(true) + Theme::Margin,
                                                 Theme::Margin, Theme::Margin);
  portrait.SetPreserveAspect(true);
  portrait.SetRaycastTarget(false);

  GameObject& panel = kit::MakePart(side, "Panel");
  Theme::Paint(panel.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel));
  panel.GetComponent<Image>()->SetRaycastTarget(false);

  auto column = kit::Column(panel);
  column.Pad(Theme::Inset);
  auto& widget = root.AddComponent<UIBossTimer>();
  widget.fadeGroup = group;
  widget.rootTransform = panel;
  widget.bossName = column.Title(kit::Literal(""));
  const TrailedBar health = MakeTrailedBar(column.Row(), "ui/heart", Tone::Warning, Tone::Picks);
  widget.healthBar = *health.bar;
  widget.healthBarDamage = *health.trail;
  widget.healthCaption = *health.caption;
  const TrailedBar time = MakeTrailedBar(column.Row(), "ui/hourglass", Tone::Energy, Tone::Text);
  widget.timerBar = *time.bar;
  widget.timerBarDamage = *time.trail;
  widget.timerBarColor = time.bar->GetColor();
  widget.timeCaption = *time.caption;
  if (rushTime) {
    // Through a rush the line under the clock is the rush's own time.
    widget.bossRushTotalTime = column.Amount(kit::Literal("00:00"), Tone::Picks);
  } else {
    TextStyle aim = Theme::Text(TextRole::Caption, Tone::Muted);
    aim.autoSize = true;
    aim.maxSize = aim.size;
    widget.aimText = kit::MakeLabel(column.Object(), "Aim", kit::Literal(""), aim);
    kit::Fix(widget.aimText->Object(), {-1, UIBossTimer::AimRoom - Theme::Gap}, {1, 0});
    // Upright: the header's place, as the boss's words take it.
    GameObject& strip = kit::MakePart(root, "AimStrip");
    RectTransform& stripRect = RectOf(strip);
    stripRect.SetAnchors(Vec2(0, 1), Vec2(1, 1));
    stripRect.SetPivot(Vec2(0.5f, 1));
    stripRect.SetSizeDelta({0, Theme::HeaderHeight});
    stripRect.SetAnchoredPosition(Vec2(0));
    Image& face = strip.AddComponent<Image>();
    Theme::Paint(face, Theme::Rounded(), Theme::Of(Tone::Panel));
    face.SetRaycastTarget(false);
    TextStyle stripStyle = Theme::Text(TextRole::Body, Tone::Text);
    stripStyle.autoSize = true;
    stripStyle.maxSize = stripStyle.size;
    widget.aimStripText = kit::MakeLabel(strip, "Aim", kit::Literal(""), stripStyle);
    RectOf(widget.aimStripText->Object()).Fill(Theme::Inset);
    widget.aimStrip = strip;
    strip.SetActive(false);
  }

  GameObject& sparkle = kit::MakePicture(*time.part, "ui/sparkle").Object();
  sparkle.SetName("Sparkle");
  RectOf(sparkle).SetSizeDelta(Vec2(SPARKLE_SIZE));
  RectOf(sparkle).SetAnchors(Vec2(1, 0), Vec2(1, 0));
  RectOf(sparkle).SetAnchoredPosition({0, STRIP_MIDDLE});
  // Halfway through the fight the sparkle passes the middle of the bar, where the caption's figures stand: it rides
  // under the caption so the time left stays readable over it.
  sparkle.SetSiblingIndex(time.caption->Object().SiblingIndex());
  widget.sparkler = sparkle;
  widget.sideBackdrop = backdrop;
  widget.sidePortrait = portrait;
  backdrop.SetActive(false);

  // The win, in the middle of the wall, where the fight was played.
  GameObject& win = kit::MakePart(root, "Win");
  auto& winColumn = win.AddComponent<VerticalLayoutGroup>();
  winColumn.SetChildForceExpand(true, false);
  auto winArea = kit::Stack(win);
  winArea.Pad(Theme::Margin);
  winArea.Space();
  auto winCard = winArea.Card();
  winCard.Object().SetName("WinCard");
  widget.winText = winCard.Title(kit::Literal(""));
  winArea.Space();
  widget.winBanner = win;
  win.SetActive(false);
}

void UIBossTimer::Awake() {
  if (!ShouldShowOnStart) HideInstant();
  if (!BossControllerNew::IsAlive()) return;
  BossControllerNew& controller = *BossControllerNew::Instance();
  controller.OnBossStart += {this, &UIBossTimer::BossControllerNew_OnBossStart};
  controller.OnBossCompleted += {this, &UIBossTimer::BossControllerNew_OnBossCompleted};
}

void UIBossTimer::LateUpdate() {
  if (bossRushTotalTime && RushRuns()) {
    bossRushTotalTime->SetText(
        ElapsedText(Clock::UnbiasedUtc() - BossControllerNew::Instance()->BossRushStartDateTime));
  }
  if (!rootTransform) return;
  const Vec2 screen = Canvases::ScreenSize();
  const bool landscape = screen.x > screen.y;
  // Sideways the boss's words stand in the portrait's room while they last.
  if (sidePortrait) {
    const bool words = ChatBoxController::Speaking();
    if (sidePortrait->Object().ActiveSelf() == words) sidePortrait->Object().SetActive(!words);
  }
  ShowAim(landscape);
  if (placedLandscape == landscape) return;
  placedLandscape = landscape;
  PlaceWin(landscape);
  // The boss's card fills the menus' share only sideways; a turn back upright gives the wall its screen again.
  if (sideBackdrop && m_currBoss) sideBackdrop->SetActive(landscape);
  // Sideways the header is one line, and the card's backdrop meets it, so no strip of the empty side shows between.
  const float header = Theme::HeaderHeightFor(landscape);
  if (sideBackdrop)
    RectTransformExtensions::SetLeftTopRightBottom(RectOf(*sideBackdrop), 0, header, 0,
                                                   Theme::MenuBarHeightFor(landscape));
  RectTransform& rect = RectOf(*rootTransform);
  rect.SetPivot(Vec2(0.5f, 1));
  if (landscape) {
    // The menus' side has the strip to itself, and the card keeps within it.
    rect.SetAnchors(Vec2(0, 1), Vec2(1, 1));
    rect.SetSizeDelta({-2 * Theme::Gap, UIBossTimer::PanelHeightFor(true)});
    rect.SetAnchoredPosition({0, -(header + Theme::Gap)});
    return;
  }
  // Upright, the block-sync pull tab stays in sight on the right, as the wall's own widgets leave it.
  rect.SetAnchors(Vec2(0, 1), Vec2(Theme::PullTabLeftShare, 1));
  rect.SetSizeDelta({-2 * Theme::Gap, PANEL_HEIGHT});
  rect.SetAnchoredPosition({0, -(Theme::HeaderHeight + Theme::Gap)});
}

void UIBossTimer::OnDestroy() {
  StopFollowing();
  if (BossControllerNew::IsAlive()) {
    BossControllerNew& controller = *BossControllerNew::Instance();
    controller.OnBossStart -= {this, &UIBossTimer::BossControllerNew_OnBossStart};
    controller.OnBossCompleted -= {this, &UIBossTimer::BossControllerNew_OnBossCompleted};
  }
  Tweens::Cancel(plusTimeTween);
}

void UIBossTimer::PlaceWin(bool landscape) {
  if (!winBanner) return;
  RectTransform& rect = RectOf(*winBanner);
  rect.SetAnchors(Vec2(landscape ? Theme::LandscapeMenuShare : 0.0f, 0), Vec2(1));
  RectTransformExtensions::SetLeftTopRightBottom(rect, 0, Theme::HeaderHeightFor(landscape), 0, Theme::MenuBarHeight);
}

bool UIBossTimer::BarsShown() const {
  if (!m_isShowing || !rootTransform || !rootTransform->ActiveInHierarchy()) return false;
  return !fadeGroup || fadeGroup->Alpha() > 0;
}

bool UIBossTimer::IsShowingWin() const { return winBanner && winBanner->ActiveSelf(); }

void UIBossTimer::ShowWinOnce() {
  const BossScript* boss = m_currBoss.Get();
  if (!boss || !boss->Success || !winBanner || winBanner->ActiveSelf()) return;
  if (winText) {
    kit::Words("BOSS/Beaten", {{"NAME", boss->BossDataObj ? boss->BossDataObj->localizedName : ""}}).ShowOn(*winText);
  }
  showingLoss = false;
  PopResult();
}

void UIBossTimer::ShowLoss() {
  const BossScript* boss = m_currBoss.Get();
  if (!boss || boss->Success || !winBanner || winBanner->ActiveSelf()) return;
  // Most fights are lost to the clock; the few lost another way say only that the boss got away.
  const char* term = boss->CurrentBossTimer <= 0 ? "BOSS/TimeUp" : "BOSS/GotAway";
  if (winText) kit::Words(term, {{"NAME", boss->BossDataObj ? boss->BossDataObj->localizedName : ""}}).ShowOn(*winText);
  showingLoss = true;
  PopResult();
  Sounds::Play(GOT_AWAY_SOUND);
}

void UIBossTimer::PopResult() {
  winBanner->SetActive(true);
  // Once the result is said the bars stand still: no sparkle rides the time bar, and the health's trail is where the
  // health is, rather than left over the caption as it catches up.
  if (sparkler) sparkler->SetActive(false);
  CancelTweens(m_healthTweens);
  Tweens::Cancel(m_deltaTween);
  if (healthBar) healthBar->SetFillAmount(m_targetHealthPercent);
  if (healthBarDamage) healthBarDamage->SetFillAmount(m_targetHealthPercent);
  GameObject* card = winBanner->Find("WinCard");
  if (!card) return;
  card->GetTransform().SetLocalScale(Vec3(WIN_POP_FROM));
  Tweens::Number(*this, WIN_POP_FROM, 1, WIN_POP_TIME, [card = Ref<GameObject>(*card)](float scale) {
    if (card) card->GetTransform().SetLocalScale(Vec3(scale));
  }).Ease(Ease::OutBack);
}

void UIBossTimer::InitializeWithBoss(BossScript* boss) {
  if (ShouldShowOnStart) Show();
  StopFollowing();
  // A rush's next fight begins where the last one's win was said.
  if (winBanner) winBanner->SetActive(false);
  m_currBoss = boss;
  if (bossRushTotalTime) bossRushTotalTime->Object().SetActive(RushRuns());
  if (!boss) return;
  boss->OnBossTimer += {this, &UIBossTimer::OnBossTimer};
  boss->OnBossHealthDamage += {this, &UIBossTimer::OnBossHealthDamage};
  boss->OnBossTimerDamage += {this, &UIBossTimer::OnBossTimerDamage};
  boss->onBossFailure += {this, &UIBossTimer::ShowLoss};
  OnBossHealthDamage();
  if (sideBackdrop) sideBackdrop->SetActive(Input::IsLandscape());
  if (sidePortrait && boss->BossDataObj && !boss->BossDataObj->BossIcon.Name().empty()) {
    sidePortrait->SetSprite(kit::PictureOf(boss->BossDataObj->BossIcon.Name()));
  }
  const std::string term = boss->BossDataObj ? "BOSS/Aim_" + std::string(EnumName(boss->BossDataObj->BossType)) : "";
  hasAim = !term.empty() && Terms::Has(term);
  for (Label* aim : {aimText.Get(), aimStripText.Get()}) {
    if (aim) kit::Words(hasAim ? term : std::string()).ShowOn(*aim);
  }
  ShowAim(Input::IsLandscape());
  if (boss->BossDataObj && bossName) {
    bossName->SetText(boss->BossDataObj->localizedName);
    Color color = bossName->GetColor();
    color.a = 1;
    bossName->SetColor(color);
  }
}

void UIBossTimer::ShowAim(bool landscape) {
  const bool words = ChatBoxController::Speaking();
  const bool fight = hasAim && m_currBoss && !m_currBoss->Success;
  if (aimText && aimText->Object().ActiveSelf() != (fight && landscape))
    aimText->Object().SetActive(fight && landscape);
  const bool strip = fight && !landscape && !words;
  if (aimStrip && aimStrip->ActiveSelf() != strip) aimStrip->SetActive(strip);
}

void UIBossTimer::StopFollowing() {
  BossScript* boss = m_currBoss.Get();
  if (!boss) return;
  boss->OnBossTimer -= {this, &UIBossTimer::OnBossTimer};
  boss->OnBossHealthDamage -= {this, &UIBossTimer::OnBossHealthDamage};
  boss->OnBossTimerDamage -= {this, &UIBossTimer::OnBossTimerDamage};
  boss->onBossFailure -= {this, &UIBossTimer::ShowLoss};
}

void UIBossTimer::Show() {
  // Through a rush the bars stay up from its first fight to its end.
  if (RushRuns() && m_isShowing) return;
  if (fadeGroup) {
    CanvasGroup& group = *fadeGroup;
    Tweens::Value<float>(
        group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, 1, SHOW_TIME)
        .Ease(Ease::OutCirc);
  }
  if (rootTransform) {
    GameObject& panel = *rootTransform;
    panel.GetTransform().SetLocalScale(Vec3(0));
    Tweens::Number(*this, 0, 1, SHOW_TIME, [panel = Ref<GameObject>(panel)](float scale) {
      if (panel) panel->GetTransform().SetLocalScale(Vec3(scale));
    }).Ease(Ease::OutBounce);
  }
  m_isShowing = true;
}

void UIBossTimer::Hide(float fadeTime) {
  if (!fadeGroup || RushRuns()) return;
  CanvasGroup& group = *fadeGroup;
  Tweens::CancelAll(group);
  Tweens::Value<float>(
      group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, 0, fadeTime)
      .Ease(Ease::OutCirc);
}

void UIBossTimer::HideInstant() {
  if (fadeGroup) fadeGroup->SetAlpha(0);
}

void UIBossTimer::BossControllerNew_OnBossStart(BossScript& boss) { InitializeWithBoss(&boss); }

void UIBossTimer::BossControllerNew_OnBossCompleted(BossType, bool) {
  Hide(0.5f);
  // In a rush the next fight has begun before the last one's end is announced: only the fight that ended is let go.
  const BossScript* running = BossControllerNew::IsAlive() ? BossControllerNew::Instance()->GetCurrentBoss() : nullptr;
  if (m_currBoss && m_currBoss.Get() == running) return;
  StopFollowing();
  m_currBoss = nullptr;
}

bool UIBossTimer::RushRuns() { return BossControllerNew::IsAlive() && BossControllerNew::Instance()->isBossRush; }

std::string UIBossTimer::ElapsedText(double seconds) {
  const auto milliseconds = static_cast<int64_t>(std::floor(std::max(0.0, seconds) * 1000));
  return fmt::format("{:02}:{:02}<size=50%>{:02}<size=100%>", milliseconds / 60000 % 60, milliseconds / 1000 % 60,
                     milliseconds % 1000);
}

float UIBossTimer::TimeFraction() const {
  const BossScript* boss = m_currBoss.Get();
  if (!boss || boss->TotalBossTimer == 0) return 0;
  return boss->CurrentBossTimer / boss->TotalBossTimer;
}

void UIBossTimer::SetTimeFill(float fraction) {
  if (timerBar) timerBar->SetFillAmount(fraction);
  if (sparkler) {
    RectTransform& rect = RectOf(*sparkler);
    const float x = Clamp01(fraction);
    rect.SetAnchors(Vec2(x, 0), Vec2(x, 0));
    rect.SetAnchoredPosition({0, STRIP_MIDDLE});
    // Once the fight's result is said the sparkle is gone, not left standing under the caption.
    if (sparkler->ActiveSelf() == IsShowingWin()) sparkler->SetActive(!IsShowingWin());
  }
}

void UIBossTimer::UpdateView() {
  ShowWinOnce();
  const float fraction = TimeFraction();
  SetTimeFill(fraction);
  if (!m_isShowingTimeDamage && timerBarDamage) timerBarDamage->SetFillAmount(fraction);
  ShowCaptions();
}

void UIBossTimer::ShowCaptions() {
  const BossScript* boss = m_currBoss.Get();
  if (!boss) return;
  if (healthCaption) {
    const std::string health = GUIUtil::OutOf(std::max(0, boss->CurrentBossHealth), std::max(0, boss->TotalBossHealth));
    if (health != shownHealth) {
      shownHealth = health;
      kit::Words("BOSS/HealthLeft", {{"NUM", health}}).ShowOn(*healthCaption);
    }
  }
  if (timeCaption) {
    const auto seconds = static_cast<int32_t>(std::ceil(std::max(0.0f, boss->CurrentBossTimer)));
    if (seconds != shownSeconds) {
      shownSeconds = seconds;
      kit::Words("BOSS/TimeLeft", {{"NUM", GUIUtil::SecondsToTimeCharStringInText(seconds)}}).ShowOn(*timeCaption);
    }
  }
}

void UIBossTimer::OnBossTimer() { UpdateView(); }

TweenId UIBossTimer::TweenBarToValue(Image& image, float percent, float delay) {
  return Tweens::Value<float>(
             image, [&image] { return image.FillAmount(); }, [&image](float fill) { image.SetFillAmount(fill); },
             percent, BAR_TWEEN)
      .Delay(delay)
      .Ease(Ease::OutCirc);
}

void UIBossTimer::CancelTweens(std::vector<TweenId>& tweens) {
  for (const TweenId id : tweens) Tweens::Cancel(id);
  tweens.clear();
}

void UIBossTimer::OnBossHealthDamage() {
  const BossScript* boss = m_currBoss.Get();
  if (!boss || boss->TotalBossHealth == 0) return;
  TweenHealthBar(static_cast<float>(boss->CurrentBossHealth) / static_cast<float>(boss->TotalBossHealth));
  ShowCaptions();
}

void UIBossTimer::TweenHealthBar(float targetPercent) {
  CancelTweens(m_healthTweens);
  m_targetHealthPercent = targetPercent;
  if (healthBar) m_healthTweens.push_back(TweenBarToValue(*healthBar, targetPercent, 0));
  if (!healthBarDamage || Tweens::IsTweening(m_deltaTween)) return;
  // The trail waits, moves toward the value of the first hit, then catches up with whatever came since.
  m_deltaTween =
      TweenSetup(TweenBarToValue(*healthBarDamage, targetPercent, HealthTrailDelay))
          .OnComplete({this, [this] {
                         if (healthBarDamage)
                           m_healthTweens.push_back(TweenBarToValue(*healthBarDamage, m_targetHealthPercent, 0));
                       }});
}

void UIBossTimer::OnBossTimerDamage() {
  const float fraction = TimeFraction();
  if (!timerBarDamage) {
    if (!timerBar) return;
    timerBar->SetColor(Color(1, 0, 0, 1));
    Tweens::Call(*timerBar, FLASH_TIME, {this, [this] {
                                           if (timerBar) timerBar->SetColor(timerBarColor);
                                         }});
    return;
  }
  CancelTweens(m_timerTweens);
  m_isShowingTimeDamage = true;
  if (timerBar) m_timerTweens.push_back(TweenBarToValue(*timerBar, fraction, 0));
  m_timerTweens.push_back(TweenBarToValue(*timerBarDamage, fraction, TimeLossHold));
  Tweens::Cancel(timerDamageReset);
  timerDamageReset = Tweens::Call(*this, TimeLossHold, {this, [this] { m_isShowingTimeDamage = false; }});
}

void UIBossTimer::TweenTimerBarToValue(float startPercent, float endPercent) {
  Tweens::Cancel(plusTimeTween);
  plusTimeTween =
      Tweens::Number(*this, startPercent, endPercent, PLUS_TIME, [this](float fraction) { SetTimeFill(fraction); });
  if (!timerBar) return;
  Image& bar = *timerBar;
  bar.SetColor(Color(0, 1, 0, 1));
  Tweens::Value<Color>(
      bar, [&bar] { return bar.GetColor(); }, [&bar](Color color) { bar.SetColor(color); }, timerBarColor, PLUS_TIME);
}
