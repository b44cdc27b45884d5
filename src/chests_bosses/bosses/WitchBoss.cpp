/*
 * Runs a repeat-the-sequence fight as a loop: the orbs show a sequence, right taps open the witch
 * to hits, and a mistake, a spent window or enough hits send her into hiding until the player
 * enters her biome. Build makes the objects and hangs sounds, tweens and chat lines on the events;
 * the phase methods fire those events and keep the rules. StartBoss has to run before the first
 * sequence, since it gives the orbs their ids and parent. The flags m_isVulnerable, m_hiddenPhase
 * and m_hasDefeated decide which taps and phase changes count.
 */
#include "chests_bosses/bosses/WitchBoss.h"

#include <algorithm>

#include "chests_bosses/BossManagerData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/RecordsController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "presentation/helpers/MotionHelpers.h"
#include "ui/UIScreenManager.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/legacy/ChatBoxData.h"

using namespace BossProps;

namespace {

/// The orbs stand round the witch in the middle of the wall, below the boss's bars.
const Vec3 CIRCLE_AT(0, -0.9f, -0.6f);
// The orbs' centres lie 2 from the witch's, so an orb's inner edge is at 2 - 1.35 / 2 = 1.325 and
// her picture's side at 1.9 / 2 = 0.95. Larger sizes eat into that gap until the tap areas
// overlap.
constexpr float WITCH_SIZE = 1.9f, ORB_SIZE = 1.35f;
/// The orbs' glass shows its colour this faintly at rest.
constexpr float GLASS_ALPHA = 0.3f;
// Shorter than PatternStep's 0.75 seconds, so a flash is over before the next begins and the same
// orb twice in a row reads as two steps.
constexpr float PULSE_SECONDS = 0.4f;
/// The biome's own wall behind her, in tiles across and up.
constexpr int WALL_COLUMNS = 4, WALL_ROWS = 5;
const Color WALL_SHADE(0.55f, 0.55f, 0.6f, 1);
/// Seconds: before the first sequence; before the next one once she is found.
constexpr float INTRO_PAUSE = 2, FOUND_PAUSE = 1.5f;
/// Hard mode turns the orbs this many degrees a second.
constexpr float HARD_TURN = 25;
/// The timer's place while she hides, as a share of the screen's height below its usual one.
constexpr float HUNT_DROP = 0.05f;

// The index is the orb's id, in step with the notes in Build and the places in UpdateView: 0 red,
// 1 yellow, 2 green, 3 blue. An orb with id 4 would be white and silent, and would stand on orb 2.
const std::vector<Color>& OrbColours() {
  static const std::vector<Color> colours = {Color(0.94f, 0.35f, 0.31f, 1), Color(1, 0.78f, 0.24f, 1),
                                             Color(0.25f, 0.73f, 0.42f, 1), Color(0.3f, 0.72f, 1, 1)};
  return colours;
}

}  // namespace

// An orb.

void WitchBossMatchTarget::OnTap() {
  if (!clickable || !parentScript) return;
  // The fight moves on inside this call: the last right tap has already opened the window, and a
  // wrong one has already started her flight, when the orb's own events fire.
  if (parentScript->OnTargetTapped(targetId)) {
    OnCorrectTap();
    PulseCallback();
  } else {
    OnIncorrectTap();
  }
}

Color WitchBossMatchTarget::GetColorForId() const {
  return targetId >= 0 && targetId < static_cast<int>(colorByIndex.size()) ? colorByIndex[static_cast<size_t>(targetId)]
                                                                           : Color::White;
}

// An id without a note gives an empty string, which PlayCueForId takes as silence.
std::string WitchBossMatchTarget::GetAudioCueForId() const {
  return targetId >= 0 && targetId < static_cast<int>(sfxByIndex.size()) ? sfxByIndex[static_cast<size_t>(targetId)]
                                                                         : std::string();
}

void WitchBossMatchTarget::PlayCueForId() const {
  if (const std::string cue = GetAudioCueForId(); !cue.empty()) Sounds::Play(cue);
}

void WitchBossMatchTarget::AssignColor(Color color) {
  if (meshRenderer) meshRenderer->SetTint(color.WithAlpha(GLASS_ALPHA));
  if (emitSystem) emitSystem->SetTint(color);
}

// Has to follow any change of targetId. The place is relative to the circle, so turning the circle
// carries the orbs round without touching their own positions.
void WitchBossMatchTarget::UpdateView() {
  AssignColor(GetColorForId());
  // Round the witch: 0 below, 1 left, 2 above, 3 right.
  const float side = targetId < 2 ? -2.0f : 2.0f;
  GetTransform().SetLocalPosition(targetId % 2 == 1 ? Vec3(side, 0, 0) : Vec3(0, side, 0));
}

// Serves both as a step of the shown sequence and as the answer to a right tap.
void WitchBossMatchTarget::Pulse() {
  if (meshRenderer) meshRenderer->SetTint(GetColorForId());
  if (visibleRoot) {
    Transform& transform = visibleRoot->GetTransform();
    transform.SetLocalScale(Vec3(1.3f));
    Tweens::Value<Vec3>(
        *this, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
        Vec3(1), PULSE_SECONDS)
        .Ease(Ease::OutQuad);
  }
  // The tint isn't tweened: it stays full for the 0.4 seconds, then drops back to faint glass in
  // one step as the shrinking ends.
  Invoke({this, [this] { AssignColor(GetColorForId()); }}, PULSE_SECONDS);
}

void WitchBossMatchTarget::OnShow() {
  if (!visibleRoot) return;
  Transform& transform = visibleRoot->GetTransform();
  transform.SetLocalScale(Vec3(0.2f));
  Tweens::Value<Vec3>(
      *this, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      Vec3(1), 0.35)
      .Ease(Ease::OutBack);
}

// The fight.

void WitchBoss::StartBoss(BossData& bData, float timerOverride) {
  BossScript::StartBoss(bData, timerOverride);
  m_isVulnerable = false;
  // An orb's place in the list becomes its id, which picks its colour, note and position and is
  // the number stored in the sequence. It must be set before UpdateView reads it.
  for (size_t i = 0; i < matchTargets.size(); ++i) {
    WitchBossMatchTarget* target = matchTargets[i].Get();
    if (!target) continue;
    target->parentScript = *this;
    target->targetId = static_cast<int>(i);
    target->UpdateView();
    m_targetDict[static_cast<int>(i)] = *target;
  }
  // StopListeningForBiomeChange takes back both subscriptions; one added here needs its removal
  // there.
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->OnScreenChange += {this, &WitchBoss::OnScreenChange};
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange += {this, &WitchBoss::OnBiomeChange};
  SetupWallsForCurrentBiome();
  CheckForHardDifficulty();
}

void WitchBoss::OnDestroy() {
  StopListeningForBiomeChange();
  BossScript::OnDestroy();
}

// Drops the screen listener as well as the biome one. The IsAlive checks keep a shutdown from
// reaching for a singleton that has already gone.
void WitchBoss::StopListeningForBiomeChange() {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->OnScreenChange -= {this, &WitchBoss::OnScreenChange};
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange -= {this, &WitchBoss::OnBiomeChange};
}

// With 3 recorded wins the circle stays still, with 4 it turns. StartBoss asks once, so the answer
// holds for the whole fight.
void WitchBoss::CheckForHardDifficulty() {
  if (rotateOverTimeInstance)
    rotateOverTimeInstance->SetEnabled(RecordsController::GetIntRecord(Record::BossWitchWins) > 3);
}

// The first droppable block with an icon lends its tile to the whole wall. With no biome or no
// such block the wall keeps the picture it had, at first the stage art from Build.
void WitchBoss::SetupWallsForCurrentBiome() {
  const Biome* current = BiomeController::CurrentBiome();
  if (!current || !current->biomeLocation) return;
  for (const BlockData* block : current->biomeLocation->GetBlockDatasThatCanDropForBiome()) {
    if (!block || !block->Icon.IsSet()) continue;
    const SpritePtr tile = Art::Get(block->Icon.Name() + "/tile");
    for (const Ref<SpriteRenderer>& wall : wallRenderers) {
      if (wall) wall->SetSprite(tile);
    }
    return;
  }
}

// The bars vanish while any screen is open and return when none is. The chat box is passed over by
// name, or a line of hers would blank them in mid-fight.
void WitchBoss::OnScreenChange(const std::string& name, bool /*modal*/) {
  UIBossTimer* widget = TimerWidget();
  if (!widget || !widget->fadeGroup || name == ChatBoxController::ChatBoxPrefabName) return;
  const bool menuOpen = UIScreenManager::IsAlive() && !UIScreenManager::Instance()->ActiveScreens().empty();
  widget->fadeGroup->SetAlpha(menuOpen ? 0 : 1);
}

void WitchBoss::OnIntroFinish() {
  OnIntroEvent();
  Invoke({this,
          [this] {
            StartMatchingPhase();
            ShowBossTimer();
          }},
         INTRO_PAUSE);
}

// The root is switched on before the callback, so that OnShow's growth plays on a visible orb.
// Hiding fires nothing.
void WitchBoss::ShowTargets(bool shown) {
  for (const Ref<WitchBossMatchTarget>& target : matchTargets) {
    if (!target || !target->visibleRoot) continue;
    target->visibleRoot->SetActive(shown);
    if (shown) target->OnShowCallback();
  }
}

void WitchBoss::StartMatchingPhase() {
  // Delayed calls lead here, so the fight may already be won when this runs.
  if (Success || m_hasDefeated) return;
  // Clicks stay blocked through the sequence and the open window; Escape lifts the block for the
  // hunt, so the two calls belong together.
  if (UIScreenManager::IsAlive())
    UIScreenManager::Instance()->RegisterClickBlockSource(BossControllerNew::ClickBlockSource);
  OnEnterMatchingPhase();
  ShowTargets(true);
  m_targetOrder.clear();
  const int count = static_cast<int>(matchTargets.size());
  // The length is 4 + m_phase: 4 at first, 6 after two windows with all five hits. Steps are drawn
  // independently, so an orb may come up several times.
  for (int i = 0; i < sequenceStartLength + m_phase && count > 0; ++i) m_targetOrder.push_back(Chance::Range(0, count));
  StartRoutine(ShowPattern());
  // Without this the index of the last round would carry over: after a solved sequence of 4, the
  // first tap on a new one of 5 would be held against its fifth step.
  m_tapIndex = 0;
}

// Orb taps are off until the wait after the last step is over, so a sequence of 4 keeps the player
// watching for 4 x 0.75 = 3 seconds.
Routine WitchBoss::ShowPattern() {
  SetTargetsClickable(false);
  for (const int id : m_targetOrder) {
    if (const auto found = m_targetDict.find(id); found != m_targetDict.end() && found->second) {
      found->second->PulseCallback();
      found->second->PlayCueForId();
    }
    co_await Wait::Seconds(PatternStep);
  }
  SetTargetsClickable(true);
}

void WitchBoss::SetTargetsClickable(bool value) {
  for (const Ref<WitchBossMatchTarget>& target : matchTargets) {
    if (target) target->clickable = value;
  }
}

// The first orb speaks for all of them, because SetTargetsClickable sets them alike.
bool WitchBoss::TargetsClickable() const {
  return !matchTargets.empty() && matchTargets.front() && matchTargets.front()->clickable;
}

// For the sequence 2, 0, 0, 3 the taps 2, 0, 0 bring m_tapIndex to 3, and a tap on 3 brings it to
// 4, the length, which opens her. A wrong tap at any step ends the round at once, with no second
// try at the same sequence.
bool WitchBoss::OnTargetTapped(int tapId) {
  if (m_tapIndex < static_cast<int>(m_targetOrder.size()) && m_targetOrder[static_cast<size_t>(m_tapIndex)] == tapId) {
    m_tapIndex += 1;
    if (m_tapIndex == static_cast<int>(m_targetOrder.size())) StartVulnerablePhase();
    return true;
  }
  OnIncorrectHit();
  StartEscapePhase();
  return false;
}

void WitchBoss::StartVulnerablePhase() {
  // m_tapIndex now stands past the end, so a further orb tap would count as wrong and send her
  // off.
  SetTargetsClickable(false);
  m_isVulnerable = true;
  OnEnterVulnerablePhase();
  StopRoutine(m_vulnerableExitRoutine);
  m_vulnerableExitRoutine = StartRoutine(VulnerableWindow());
  m_numHitsThisPhase = 0;
}

// A window that runs out leaves m_phase alone: the next sequence is a new one but no longer than
// the last.
Routine WitchBoss::VulnerableWindow() {
  co_await Wait::Seconds(VulnerableSeconds);
  StartEscapePhase();
}

void WitchBoss::OnWitchTapped() {
  // A tap while she is closed costs nothing: she flinches and the round goes on.
  if (!m_isVulnerable) {
    OnInvulnerableHit();
    return;
  }
  // m_isVulnerable stays set after the last hit, so this check is what keeps further taps from
  // lowering a beaten witch's health.
  if (m_hasDefeated) return;
  m_numHitsThisPhase += 1;
  CurrentBossHealth -= 1;
  onBossHit();
  OnBossHealthDamage();
  // Tested before the hit count, so a fifth hit that also takes her last health ends the fight
  // instead of sending her off.
  if (CurrentBossHealth < 1) {
    m_hasDefeated = true;
    StopRoutine(m_vulnerableExitRoutine);
    EndBossSuccess();
    return;
  }
  // Closing her here stops the count at 5. This is also the one place where the next sequence
  // grows.
  if (m_numHitsThisPhase == HitsPerPhase) {
    OnEndVulnerablePhase();
    m_isVulnerable = false;
    m_phase += 1;
    // Otherwise a fifth hit at second 4 would see her flee at second 5, when the window ends, and
    // not at 4 + 2 = 6.
    StopRoutine(m_vulnerableExitRoutine);
    Invoke({this, [this] { StartEscapePhase(); }}, FleeAfterHits);
  }
}

// Empty when either content table is missing. The player's present biome may be among the results;
// Escape deals with that.
std::vector<const BiomeData*> WitchBoss::FleeCandidates() {
  std::vector<const BiomeData*> candidates;
  const BossManagerData* settings = BossManagerData::Instance();
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!settings || !biomes) return candidates;
  for (const auto& entry : biomes->biomeDataCollection) {
    const BiomeData* biome = entry.Get();
    if (!biome || !BiomeController::IsBiomeUnlocked(*biome)) continue;
    const bool listed =
        std::ranges::any_of(settings->witchWhiteList, [biome](const auto& ref) { return ref.Get() == biome; });
    if (listed) candidates.push_back(biome);
  }
  return candidates;
}

void WitchBoss::StartEscapePhase() {
  // A wrong tap, the end of the window and the delayed call after the fifth hit all lead here.
  // m_hiddenPhase lets the first through and drops the rest until Found clears it.
  if (m_hiddenPhase || m_hasDefeated || Success) return;
  OnEnterEscapePhase();
  m_isVulnerable = false;
  m_hiddenPhase = true;
  StopRoutine(m_vulnerableExitRoutine);
  StartRoutine(Escape());
}

Routine WitchBoss::Escape() {
  SetTargetsClickable(false);
  ShowTargets(false);
  const Biome* current = BiomeController::CurrentBiome();
  const BiomeData* here = current ? current->biomeLocation : nullptr;
  const std::vector<const BiomeData*> candidates = FleeCandidates();
  // With nowhere listed to go she hides where she is, and is found at once.
  m_targetBiome = here;
  if (!candidates.empty()) {
    // Draws again until the pick differs from the present biome, which takes a second candidate or
    // the loop would never end. A lone candidate equal to `here` is kept and handled below like
    // having nowhere to go.
    m_targetBiome = Chance::Gameplay().Pick(candidates);
    while (candidates.size() > 1 && m_targetBiome == here) m_targetBiome = Chance::Gameplay().Pick(candidates);
  }
  // The two seconds of flight don't count against the player; the clock runs again for the search.
  PauseTimer();
  co_await Wait::Seconds(EscapeSeconds);
  OnEscapePhase();
  ResumeTimer();
  TweenTimerToPosition(false);
  if (UIScreenManager::IsAlive())
    UIScreenManager::Instance()->UnregisterClickBlockSource(BossControllerNew::ClickBlockSource);
  co_await Wait::Seconds(1);
  // There is no target when both the current biome and the candidates are missing. No biome change
  // could then match, and she would stay hidden for good.
  if (!m_targetBiome || m_targetBiome == here) {
    Found();
    co_return;
  }
  // A player quick on the map may have reached her already: the way there is told only while she still hides.
  if (!m_hiddenPhase) co_return;
  // The line is copied, so the biome's text goes in without changing the loaded entry. With no
  // such line the hunt goes on without a hint.
  if (const ChatBoxData* line = ChatBoxController::LoadChatData("WitchFlee")) {
    ChatBoxData hint = *line;
    hint.localizedText = TermKey("WITCH_HINTS/" + m_targetBiome->id);
    if (UIChatBoxInstance* box = ChatBoxController::PlayChat(hint)) m_hint = *box;
  }
}

void WitchBoss::OnBiomeChange() {
  const Biome* current = BiomeController::CurrentBiome();
  if (current && current->biomeLocation) OnBiomePortalTapped(*current->biomeLocation);
}

void WitchBoss::OnBiomePortalTapped(const BiomeData& biome) {
  // Biomes are compared by address. The target keeps its value after the hunt, and Found's own
  // check makes a later visit do nothing.
  if (&biome == m_targetBiome) Found();
}

void WitchBoss::Found() {
  if (!m_hiddenPhase) return;
  // Once she is found the way to her is old news: her hint goes, even halfway through.
  if (UIChatBoxInstance* hint = m_hint.Get()) hint->RemoveSelf();
  m_hint = {};
  // OnScreenChange may have hidden the bars behind an open screen; they come back here without
  // waiting for the next change.
  if (UIBossTimer* widget = TimerWidget(); widget && widget->fadeGroup) widget->fadeGroup->SetAlpha(1);
  SetupWallsForCurrentBiome();
  TweenTimerToPosition(true);
  OnReenterMatchingPhase();
  Invoke({this, [this] { StartMatchingPhase(); }}, FOUND_PAUSE);
  m_hiddenPhase = false;
}

void WitchBoss::TweenTimerToPosition(bool matchMakingPhase) {
  UIBossTimer* widget = TimerWidget();
  GameObject* panel = widget ? widget->rootTransform.Get() : nullptr;
  if (!panel) return;
  // The bars step down out of the way while she hides, and back up when she is found.
  RectTransform& rect = RectOf(*panel);
  const Vec2 from = rect.AnchoredPosition();
  const float drop = HUNT_DROP * Canvases::ScreenSize().y;
  // The flags count as 0 or 1, so the bars move just when the state changes. On a screen 1000 high
  // the drop is 50: from y = -100 a hunt goes to -150, a second call for the hunt stays there, and
  // finding her returns to -100.
  const float to =
      matchMakingPhase ? from.y + drop * static_cast<float>(lowered) : from.y - drop * static_cast<float>(!lowered);
  lowered = !matchMakingPhase;
  Tweens::Value<float>(
      *widget, [from] { return from.y; }, [&rect, from](float y) { rect.SetAnchoredPosition(Vec2(from.x, y)); }, to,
      0.5)
      .Ease(Ease::OutCubic);
}

void WitchBoss::RegisterTemplates() {
  Resources::RegisterTemplate(TEMPLATE, &BuildPlain);
  Resources::RegisterTemplate(SPOOKY_TEMPLATE, &BuildSpooky);
}

// A registered builder gets just the root, so the choice of look sits in these two wrappers.
void WitchBoss::BuildPlain(GameObject& root) { Build(root, false); }
void WitchBoss::BuildSpooky(GameObject& root) { Build(root, true); }

void WitchBoss::Build(GameObject& root, bool spooky) {
  // A prefix and not merely a folder: "witch" becomes boss_witch/witch or boss_witch/spooky_witch,
  // so art named through it has to exist in both looks.
  const std::string art = spooky ? "boss_witch/spooky_" : "boss_witch/";
  auto& fight = root.AddComponent<WitchBoss>();
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = spooky ? "music_boss_spooky_witch" : "music_boss_witch";

  AddStage(root, "WitchStage", art + "stage");
  GameObject& wall = GameObject::Create("WitchWall", &root);
  wall.GetTransform().SetLocalPosition(Vec3(0, 0.3f, STAGE_Z - 0.05f));
  const Vec2 tile(STAGE_SIZE.x / WALL_COLUMNS, STAGE_SIZE.y / WALL_ROWS);
  for (int row = 0; row < WALL_ROWS; ++row) {
    for (int column = 0; column < WALL_COLUMNS; ++column) {
      GameObject& piece = GameObject::Create("Tile", &wall);
      // Centres the grid on the wall: the 4 columns lie at -1.5, -0.5, 0.5 and 1.5 tiles from the
      // middle, the 5 rows from -2 to 2.
      piece.GetTransform().SetLocalPosition(Vec3((static_cast<float>(column) + 0.5f) * tile.x - STAGE_SIZE.x / 2,
                                                 (static_cast<float>(row) + 0.5f) * tile.y - STAGE_SIZE.y / 2, 0));
      SpriteRenderer& sprite = AddSprite(piece, art + "stage", tile, 16);
      sprite.SetTint(WALL_SHADE);
      fight.wallRenderers.emplace_back(sprite);
    }
  }

  GameObject& circle = GameObject::Create("WitchCircle", &root);
  circle.GetTransform().SetLocalPosition(CIRCLE_AT);
  auto& turn = circle.AddComponent<RotateOverTime>();
  turn.rotatePerSecond = Vec3(0, 0, HARD_TURN);
  // Off until CheckForHardDifficulty decides. At 25 degrees a second a full turn takes 14.4
  // seconds.
  turn.SetEnabled(false);
  fight.rotateOverTimeInstance = turn;
  for (int i = 0; i < 4; ++i) {
    GameObject& orb = GameObject::Create("WitchOrb" + std::to_string(i), &circle);
    auto& target = orb.AddComponent<WitchBossMatchTarget>();
    GameObject& shown = GameObject::Create("Shown", &orb);
    target.visibleRoot = shown;
    target.meshRenderer = AddSprite(shown, art + "orb", Vec2(ORB_SIZE), 18);
    GameObject& core = GameObject::Create("Core", &shown);
    core.GetTransform().SetLocalPosition(Vec3(0, 0, -0.01f));
    target.emitSystem = AddSprite(core, "boss_witch/rune", Vec2(ORB_SIZE * 0.45f), 19);
    target.colorByIndex = OrbColours();
    target.sfxByIndex = {"witch_note0", "witch_note1", "witch_note2", "witch_note3"};
    // The collider sits on the orb and not on Shown, so it remains when the picture is hidden;
    // `clickable` is what refuses taps then.
    auto& collider = orb.AddComponent<Collider>();
    collider.size = Vec3(ORB_SIZE, ORB_SIZE, 0.2f);
    collider.OnPointerDown += {target, [&target](const PointerPress&) { target.OnTap(); }};
    target.PulseCallback += {target, [&target] { target.Pulse(); }};
    target.OnShowCallback += {target, [&target] { target.OnShow(); }};
    target.OnIncorrectTap += {target, [] { Sounds::Play("witch_wrong"); }};
    shown.SetActive(false);
    fight.matchTargets.emplace_back(target);
  }

  GameObject& witch = AddProp(circle, "Witch", art + "witch", Vec3(0, 0, -0.1f), Vec2(WITCH_SIZE), 18);
  witch.AddComponent<Floating>().Length = 0.1f;
  auto& body = witch.AddComponent<Collider>();
  // Smaller than her picture, 1.425 wide and 1.615 high, so a tap at the picture's very edge
  // misses her.
  body.size = Vec3(WITCH_SIZE * 0.75f, WITCH_SIZE * 0.85f, 0.2f);
  body.OnPointerDown += {fight, [&fight](const PointerPress&) { fight.OnWitchTapped(); }};
  fight.witch = witch;

  // The collider switches at once while the scale takes 0.4 seconds, so she can't be tapped even
  // as she shrinks away.
  const auto show = [&witch](bool shown) {
    Transform& transform = witch.GetTransform();
    Tweens::Value<Vec3>(
        *witch.GetComponent<Collider>(), [&transform] { return transform.LocalScale(); },
        [&transform](Vec3 at) { transform.SetLocalScale(at); }, Vec3(shown ? 1.0f : 0.0f), 0.4)
        .Ease(shown ? Ease::OutBack : Ease::InBack);
    witch.GetComponent<Collider>()->SetEnabled(shown);
  };
  fight.onBossActivate += {fight, [&fight] {
                             ChatBoxController::PlayChat("WitchChallenge");
                             fight.OnIntroFinish();
                           }};
  fight.OnEnterVulnerablePhase += {fight, [&witch] {
                                     Sounds::Play("witch_open");
                                     // Her health falls only to taps on her now: she says so, or the won round
                                     // passes unused while the bar stays full.
                                     ChatBoxController::PlayChat("WitchOpen");
                                     if (auto* sprite = witch.GetComponent<SpriteRenderer>())
                                       sprite->SetTint(Color(1, 0.85f, 0.85f, 1));
                                   }};
  // Takes off the tint of the open window. After a fifth hit the tint stays for the two seconds
  // until she flees, since the flight is what calls this.
  const auto closeUp = [&witch] {
    if (auto* sprite = witch.GetComponent<SpriteRenderer>()) sprite->SetTint(Color::White);
  };
  fight.onBossHit += {fight, [&witch] {
                        Sounds::Play("witch_hurt");
                        Flinch(witch);
                      }};
  fight.OnInvulnerableHit += {fight, [&witch] { Flinch(witch, 0.05f); }};
  fight.OnIncorrectHit += {fight, [] { Sounds::Play("witch_wrong"); }};
  // The handlers outlive Build, whose locals `show` and `closeUp` are, so both are captured by
  // value; references would dangle.
  fight.OnEnterEscapePhase += {fight, [show, closeUp] {
                                 closeUp();
                                 Sounds::Play("witch_flee");
                                 show(false);
                               }};
  fight.OnReenterMatchingPhase += {fight, [show] {
                                     Sounds::Play("witch_found");
                                     show(true);
                                   }};
  // The fight's objects stay for another 1.5 seconds, so the orbs are shut to taps first.
  fight.onBossSuccess += {fight, [&fight] {
                            fight.SetTargetsClickable(false);
                            Sounds::Play("witch_defeat");
                            fight.CleanUpBossWithDelay(1.5f);
                          }};
  fight.onBossFailure += {fight, [&fight] {
                            fight.SetTargetsClickable(false);
                            fight.CleanUpBossWithDelay(1.5f);
                          }};
}
