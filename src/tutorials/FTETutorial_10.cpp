#include "tutorials/FTETutorial_10.h"

#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UIFTEFinger.h"

namespace {

/// The quest tracker's button that summons the boss; none while it is hidden.
GameObject* SummonButton() {
  UIChestDiscover* tracker = UIChestDiscover::Instance();
  GameObject* button = tracker ? tracker->SummonBossButton.Get() : nullptr;
  return button && button->ActiveInHierarchy() ? button : nullptr;
}

double Now() { return Clock::RealTime(); }

/// How quickly the message goes once the fight it announces has begun.
constexpr double MESSAGE_OUT_SECONDS = 0.25;

}  // namespace

void FTETutorial_10::Update() {
  if (state == TutState::Init) Init();
  if (state == TutState::WaitForDiscTab) WaitForDiscTab();
}

void FTETutorial_10::Init() {
  if (LeaveIfComplete() || !TextCG) return;
  // A bar filled before a relaunch is not asked to be filled again: the words go straight to the summoning.
  const bool ready = BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossIsReady();
  CanvasGroup* words = ready && ReadyText ? ReadyText.Get() : TextCG.Get();
  AlphaTweenCanvas(words, 1, 0.8);
  AlphaTweenCanvas(words, 0, 0.8, 5.8);
  if (UIChestDiscover* tracker = UIChestDiscover::Instance(); tracker && !tracker->Shown()) tracker->Show();
  // The tutorial starts again on every launch until it is done; the blocks broken for the boss since it first started
  // (the only ones that count before it) stay counted, so that a relaunch does not take them back.
  if (BossControllerNew::IsAlive()) {
    const int32_t broken = SaveData::Instance().bossBlocks;
    BossControllerNew::Instance()->Reset();
    SaveData::Instance().bossBlocks = broken;
  }
  state = TutState::Wait;
  AdvanceStateAfterDelay(TutState::WaitForDiscTab, 1);
}

void FTETutorial_10::WaitForDiscTab() {
  // A player already past the plains, or prestiged, meets bosses without the tutorial.
  if (TutorialController::HasProgressed()) {
    state = TutState::Wait;
    CompleteTutorial();
    return;
  }
  finger->Hide();
  state = TutState::WaitForBoss;
  m_tinyDelay = Now();
  Subscribe();
  if (BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossIsReady()) OnBossReady();
}

void FTETutorial_10::Subscribe() {
  if (!BossControllerNew::IsAlive()) return;
  BossControllerNew& bosses = *BossControllerNew::Instance();
  Unsubscribe();
  bosses.OnBossReady += {this, &FTETutorial_10::BossReadyHeard};
  bosses.OnBossStart += {this, &FTETutorial_10::BossStartHeard};
  bosses.OnBossCompleted += {this, &FTETutorial_10::BossCompletedHeard};
}

void FTETutorial_10::Unsubscribe() {
  if (!BossControllerNew::IsAlive()) return;
  BossControllerNew& bosses = *BossControllerNew::Instance();
  bosses.OnBossReady -= {this, &FTETutorial_10::BossReadyHeard};
  bosses.OnBossStart -= {this, &FTETutorial_10::BossStartHeard};
  bosses.OnBossCompleted -= {this, &FTETutorial_10::BossCompletedHeard};
}

void FTETutorial_10::BossReadyHeard() { OnBossReady(); }

void FTETutorial_10::BossCompletedHeard(BossType, bool) { OnBossComplete(); }

void FTETutorial_10::BossStartHeard(BossScript&) {
  // The step is done the moment the fight begins, however Fight was reached: the finger and its reminder go in that
  // frame, not over the arena that takes the wall.
  if (state == TutState::WaitForBoss || state == TutState::WaitForButtonPress) {
    if (finger) finger->Hide();
    state = TutState::Wait;
  }
  for (CanvasGroup* words : {TextCG.Get(), ReadyText.Get()}) {
    if (!words) continue;
    Tweens::CancelAll(*words);
    AlphaTweenCanvas(words, 0, MESSAGE_OUT_SECONDS);
  }
}

void FTETutorial_10::OnBossReady() {
  bossReadyFired = true;
  if (state != TutState::WaitForBoss) return;
  PointAtSummon();
}

void FTETutorial_10::PointAtSummon() {
  GameObject* summon = SummonButton();
  if (!summon) return;
  finger->ActivateAt(*summon, FingerAnimation::FadeIn);
  state = TutState::WaitForButtonPress;
  m_tinyDelay = Now();
  ActionAfterDelay({this,
                    [this] {
                      if (state == TutState::WaitForButtonPress)
                        finger->SetupClickBlocker({this, &FTETutorial_10::ScreenClick});
                    }},
                   1);
}

void FTETutorial_10::ScreenClick() {
  if (Now() - m_tinyDelay < TINY_DELAY) return;
  switch (state) {
    case TutState::WaitForBoss:
      PointAtSummon();
      break;
    case TutState::WaitForButtonPress:
      BossControllerNew::SummonBoss(BossType::BoleMole, true);
      finger->Hide();
      state = TutState::Wait;
      LogFteStep("OpenBossQuest");
      break;
    default:
      break;
  }
}

void FTETutorial_10::OnBossComplete() {
  if (finger) finger->Hide();
  ActionAfterDelay({this, &FTETutorial_10::CompleteTutorial}, 5);
  LogFteStep("BossComplete");
}

void FTETutorial_10::OnComplete() { Unsubscribe(); }

void FTETutorial_10::AddParts(TutorialParts::Overlay& parts) {
  TextCG = parts.Message("TextCG");
  ReadyText = parts.Message("ReadyText");
}
