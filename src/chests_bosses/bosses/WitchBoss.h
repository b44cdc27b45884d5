#pragma once

#include <map>
#include <string>
#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/core/Color.h"

class BiomeData;
class RotateOverTime;
class SpriteRenderer;
class UIChatBoxInstance;
class WitchBoss;

/// One of the four coloured orbs round the witch: it glows in her sequence, and the player taps it back.
class WitchBossMatchTarget : public Component {
 public:
  Ref<WitchBoss> parentScript;
  int targetId = 0;
  /// Shown while the orbs are up.
  Ref<GameObject> visibleRoot;
  /// The orb's glass, tinted faintly in its colour, and its core, in full colour.
  Ref<SpriteRenderer> meshRenderer, emitSystem;
  std::vector<Color> colorByIndex;
  std::vector<std::string> sfxByIndex;
  bool clickable = false;
  Event<> OnCorrectTap, OnIncorrectTap, PulseCallback, OnShowCallback;

  /// The player's tap; ignored unless the orbs take taps now.
  void OnTap();
  /// Takes the colour and the place of its id.
  void UpdateView();
  void AssignColor(Color color);
  Color GetColorForId() const;
  std::string GetAudioCueForId() const;
  void PlayCueForId() const;
  /// A bright flash that fades back.
  void Pulse();
  void OnShow();
};

/// A memory game with a chase. The witch lights her orbs in a sequence and the player repeats it; a right sequence
/// leaves her open to five taps for five seconds. A wrong tap, the end of that window or the fifth tap sends her off
/// to hide in another biome, which the player reaches through the map to go on; every finished window adds a step to
/// her next sequence. She has no health helper: her taps count down her health directly.
class WitchBoss : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/Witch";
  static constexpr const char* SPOOKY_TEMPLATE = "Bosses/SpookyWitch";
  /// Seconds: a step of the sequence; the open window; the flight; the pause before she flees at the fifth tap.
  static constexpr float PatternStep = 0.75f, VulnerableSeconds = 5, EscapeSeconds = 2, FleeAfterHits = 2;
  static constexpr int HitsPerPhase = 5;

  std::vector<Ref<WitchBossMatchTarget>> matchTargets;
  int sequenceStartLength = 4;
  /// Take the look of the biome she is in.
  std::vector<Ref<SpriteRenderer>> wallRenderers;
  Event<> OnIntroEvent, OnEnterMatchingPhase, OnEnterVulnerablePhase, OnEndVulnerablePhase, OnEnterEscapePhase,
      OnEscapePhase, OnReenterMatchingPhase, OnIncorrectHit, OnInvulnerableHit;
  /// Turns the orbs in hard mode.
  Ref<RotateOverTime> rotateOverTimeInstance;

  std::map<int, Ref<WitchBossMatchTarget>> m_targetDict;
  std::vector<int> m_targetOrder;
  int m_tapIndex = 0;
  bool m_isVulnerable = false;
  int m_phase = 0;
  int m_numHitsThisPhase = 0;
  const BiomeData* m_targetBiome = nullptr;
  bool m_hiddenPhase = false;
  bool m_hasDefeated = false;

  void StartBoss(BossData& bData, float timerOverride) override;
  /// Called when the intro has played: the first sequence and the clock follow.
  void OnIntroFinish();
  void StartMatchingPhase();
  /// Whether the tap was the sequence's next step.
  bool OnTargetTapped(int tapId);
  void OnWitchTapped();
  void StartVulnerablePhase();
  void StartEscapePhase();
  /// The player reached `biome`: the hunt ends there if she hides in it.
  void OnBiomePortalTapped(const BiomeData& biome);
  void OnBiomeChange();
  void OnScreenChange(const std::string& name, bool modal);
  void SetTargetsClickable(bool value);
  void SetupWallsForCurrentBiome();
  void CheckForHardDifficulty();
  void TweenTimerToPosition(bool matchMakingPhase);
  void StopListeningForBiomeChange();
  /// The witch herself, whom the player taps while she is open.
  GameObject* Witch() const { return witch.Get(); }
  /// The orbs take taps: the sequence has been shown.
  bool TargetsClickable() const;
  /// The biomes she may hide in now: the unlocked ones of the flee list, in the biomes' order.
  static std::vector<const BiomeData*> FleeCandidates();

  /// The plain witch and her seasonal look.
  static void RegisterTemplates();

 protected:
  void OnDestroy() override;

 private:
  static void BuildPlain(GameObject& root);
  static void BuildSpooky(GameObject& root);
  static void Build(GameObject& root, bool spooky);
  Routine ShowPattern();
  Routine VulnerableWindow();
  Routine Escape();
  void ShowTargets(bool shown);
  /// The hunt is over where she hides: she comes back and a new sequence follows.
  void Found();

  RoutineHandle m_vulnerableExitRoutine;
  Ref<GameObject> witch;
  /// The chat box telling where she hides, while it shows.
  Ref<UIChatBoxInstance> m_hint;
  /// The bars stand lowered for the hunt.
  bool lowered = false;
};
