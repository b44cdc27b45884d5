#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "ui/UIScreenManager.h"

class Button;
class GameObject;
class Image;
class Label;
class SaveData;

/// Asks the player now and then to rate the game with one to five stars. Five lead to the store page for a review,
/// fewer to the players' chat server for feedback; the player may also put it off, or refuse for good. At least 14
/// days (by day of the year) lie between two prompts, and it waits for a moment without a fight, a power or a reward
/// screen.
class UIRatePopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIRatePopup";
  /// Seconds after the biome tutorial ends.
  static constexpr double AfterBiomeTutorialSeconds = 17;

  /// Shows the prompt when it is due and the moment allows; a busy moment tries once more after the power ends,
  /// unless this call is that retry.
  static bool AttemptShow(bool retry);
  /// "Not now" lapses with a new version of the game: the prompt may come again, unless the player said never.
  static void ReenableForNewVersion(SaveData& save, const std::string& runningVersion);
  /// The day of the year, 1 to 366, by the unbiased UTC clock.
  static int32_t Today();

  void WhenStarButton(int index);
  void WhenSubmitButton();
  void WhenTopButton();
  void WhenMiddleButton();
  void WhenBottomButton();
  void WhenDismissButton();
  void RateConfirmed();
  void FeedbackConfirmed();

  /// −1 until a star is tapped; 0 to 4 for one to five.
  int32_t StarsGiven() const { return m_starsGiven; }

  std::array<Ref<Image>, 5> stars;
  Ref<Label> titleLoc;
  Ref<Label> starCountText;
  Ref<Button> topButton;
  Ref<Button> middleButton;
  Ref<Button> dismissButton;
  Ref<GameObject> subtitleRoot;
  Ref<GameObject> submitButtonGroup;
  Ref<GameObject> followupButtonGroup;

  void Show() override;
  /// The back key puts the prompt off, as "not now" does.
  void OnBack() override;

 protected:
  void Awake() override;

 private:
  bool FiveStars() const { return m_starsGiven == 4; }
  void CannotLink();
  void RemoveLater();
  void Shake();

  int32_t m_starsGiven = -1;
  bool m_shakeAllowed = true;
  Color rememberedColour;
};

/// Sharing and the rating checks of travel.
namespace SocialEvent {
/// Counts its calls in this run; only the third offers the rating prompt.
bool RatePopUpCheck();
inline int32_t RateSwitchCounter = 0;
}  // namespace SocialEvent

/// Builds the "UIRatePopup" template.
void BuildRatePopup(GameObject& root);
