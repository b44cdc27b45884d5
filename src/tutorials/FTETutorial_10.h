#pragma once

#include <cstdint>

#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class CanvasGroup;
enum class BossType : int32_t;

ENUM(FTETutorial_10_TutState, int32_t, Init, Wait, WaitForDiscTab, WaitForTap, WaitForBoss, WaitForButtonPress)

/// The fifth tutorial: breaking blocks fills the boss bar; once the boss is ready the finger points at the summon
/// button, and the tutorial completes a little after the fight, won or lost.
class BossScript;

class FTETutorial_10 : public TutorialSteps<FTETutorial_10, FTETutorial_10_TutState> {
 public:
  using TutState = FTETutorial_10_TutState;
  static inline const std::string TemplateName = "FTETutorial_10";
  /// Clicks this soon after the finger moved are taken as part of the move.
  static constexpr double TINY_DELAY = 0.25;

  Ref<UIFTEFinger> finger;
  Ref<CanvasGroup> TextCG;
  /// Said instead of `TextCG` when the boss bar is full already as the lesson begins (a relaunch mid-lesson).
  Ref<CanvasGroup> ReadyText;
  double m_tinyDelay = 0;
  bool bossReadyFired = false;

  void ScreenClick();
  void OnBossReady();
  void OnBossComplete();

 protected:
  void Update() override;
  void AddParts(TutorialParts::Overlay& parts) override;
  void OnComplete() override;

 private:
  void Init();
  void WaitForDiscTab();
  void PointAtSummon();
  void Subscribe();
  void Unsubscribe();
  void BossReadyHeard();
  void BossCompletedHeard(BossType boss, bool won);
  /// The message that says how to summon goes at once when the fight begins: it would stand over the fight.
  void BossStartHeard(BossScript& fight);
};
