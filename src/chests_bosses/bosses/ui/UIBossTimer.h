#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class BossScript;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
enum class BossType;

/// The bars over a boss fight: the boss's name, its health and the time left. Each bar has a trailing bar behind it
/// that holds a loss for a moment before catching up, so a hit or a lost second can be seen. A fight makes one when
/// it shows its timer; the widget follows that fight's events until the fight ends or goes.
class UIBossTimer : public Component {
 public:
  static constexpr const char* TEMPLATE = "UI/Boss/BossTimer";
  /// The shared bars of a boss rush, with the rush's elapsed time.
  static constexpr const char* RUSH_CANVAS_TEMPLATE = "UI/Boss/BossRushCanvas";
  /// The trailing health bar waits this long after the first of a run of hits.
  static constexpr float HealthTrailDelay = 0.6f;
  /// A time loss is held this long after the latest one.
  static constexpr float TimeLossHold = 1;
  /// The bars' card is this tall upright, below the header: the name and the two bars.
  static constexpr float PanelHeight = 150;
  /// Sideways the card also holds a line of what to do, under the clock.
  static constexpr float AimRoom = 26;
  static constexpr float PanelHeightFor(bool landscape) { return PanelHeight + (landscape ? AimRoom : 0); }

  Ref<Image> timerBar, timerBarDamage, healthBar, healthBarDamage;
  Ref<Label> bossName;
  /// Across the bars: the health left of all, and the time left.
  Ref<Label> healthCaption, timeCaption;
  /// What to do to win, for as long as the fight runs: the boss's opening words say it once, and a player who missed
  /// them still needs it. Sideways it stands under the clock, in the card beside the wall; upright the wall's top is
  /// the arena's, and it stands in the header's place, where the words stood, once they have gone.
  Ref<Label> aimText;
  Ref<GameObject> aimStrip;
  Ref<Label> aimStripText;
  /// The time since the rush began; only the rush canvas has it, shown only during a rush.
  Ref<Label> bossRushTotalTime;
  Ref<CanvasGroup> fadeGroup;
  /// Pops in when shown.
  Ref<GameObject> rootTransform;
  /// Rides on the end of the time bar.
  Ref<GameObject> sparkler;
  /// Sideways, the fight closes every menu: this fills their share of the screen with the boss's card.
  Ref<GameObject> sideBackdrop;
  Ref<Image> sidePortrait;
  /// Over the wall, the moment the fight ends: the win, said while the fight clears away before its chest opens, or the
  /// loss, said while it clears away before the player is told what comes next.
  Ref<GameObject> winBanner;
  Ref<Label> winText;
  /// The time bar's own colour, which it returns to after a flash.
  Color timerBarColor = Color::White;
  /// Off: the widget starts invisible and a starting boss does not show it.
  bool ShouldShowOnStart = true;

  /// Follows `boss` (none lets go) and shows its name and health.
  void InitializeWithBoss(BossScript* boss);
  void Show();
  void Hide(float fadeTime);
  void HideInstant();
  /// Fills the time bar from `startPercent` to `endPercent` over a second and flashes it green: time was given.
  void TweenTimerBarToValue(float startPercent, float endPercent);
  /// The time bar and its sparkle follow the clock.
  void UpdateView();
  void TweenHealthBar(float targetPercent);
  /// Puts the health and the time left across their bars.
  void ShowCaptions();
  /// Eases `image`'s fill to `percent` after `delay` seconds.
  TweenId TweenBarToValue(Image& image, float percent, float delay);

  void BossControllerNew_OnBossStart(BossScript& boss);
  void BossControllerNew_OnBossCompleted(BossType type, bool success);
  void OnBossTimer();
  void OnBossHealthDamage();
  void OnBossTimerDamage();

  BossScript* CurrentBoss() const { return m_currBoss.Get(); }
  bool IsShowing() const { return m_isShowing; }
  /// The bars' card is up, or growing in: shown and not faded away.
  bool BarsShown() const;
  bool IsShowingTimeDamage() const { return m_isShowingTimeDamage; }
  /// The win of the fight followed is being said over the wall.
  bool IsShowingWin() const;
  /// The loss of the fight followed is being said over the wall.
  bool IsShowingLoss() const { return showingLoss && IsShowingWin(); }

  /// Builds the widget: a panel at the top of the screen over the fight.
  static void Build(GameObject& root);
  static void BuildRushCanvas(GameObject& root);
  /// A rush's elapsed time: minutes and seconds, then the milliseconds in half size; hours are left out.
  static std::string ElapsedText(double seconds);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  /// Shows what to do where it stands the way the screen is turned, while the fight runs.
  void ShowAim(bool landscape);
  static void BuildWidget(GameObject& root, bool rushTime);
  static bool RushRuns();
  /// The clock as a fraction of its full scale.
  float TimeFraction() const;
  void SetTimeFill(float fraction);
  void StopFollowing();
  /// Says the win over the wall, once, as soon as the fight followed is won.
  void ShowWinOnce();
  /// Says the loss over the wall in the win's place, as the fight followed ends lost.
  void ShowLoss();
  /// Pops the result's card in.
  void PopResult();
  /// Keeps the win over the wall's share of the screen: all of it upright, right of the menus sideways.
  void PlaceWin(bool landscape);
  void CancelTweens(std::vector<TweenId>& tweens);

  Ref<BossScript> m_currBoss;
  /// The fight followed has words for what to do.
  bool hasAim = false;
  /// The layout the panel was last placed for; none yet before the first frame.
  std::optional<bool> placedLandscape;
  float m_targetHealthPercent = 1;
  std::vector<TweenId> m_healthTweens, m_timerTweens;
  bool m_isShowingTimeDamage = false;
  std::string shownHealth;
  int32_t shownSeconds = -1;
  TweenId timerDamageReset = -1;
  TweenId m_deltaTween = -1;
  bool m_isShowing = false;
  bool showingLoss = false;
  TweenId plusTimeTween = -1;
};
