/*
 * Runs the effects of five upgradable machines, and builds the templates they and their shards are
 * instantiated from. Two machines answer events, namely prestige or upgrade and a mob's defeat,
 * and one plays its effect on request. The other two drop shards from a timer in Update. A shard
 * falls until it is tapped to death, which fires its health's DeathCallback and so pays the
 * machine's reward, or until its lifetime ends and it fades away. Strengths mostly come from the
 * machine's level plus a shared percentage stat, rounded up by CeilToInt.
 * RegisterMachineEffectTemplates has to run before the templates can be instantiated.
 */
#include "activities/machines/MachineEffects.h"

#include <cmath>
#include <limits>
#include <map>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "activities/machines/MythicalBlockController.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/helpers/RelayHelpers.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/GUI_imagePulse.h"

namespace MachineEffects {

// The stat is in whole percent, so 25 means a quarter more. Callers divide by 100 themselves.
float PercentAdder() { return StatController::Get(Stat::MythicalMachineEffectPercentAddder); }

// Rounds toward positive infinity, so 2.1 gives 3 and -2.5 gives -2. The range test is written as
// a negation so that NaN, which fails every comparison, also takes the early return. The upper
// bound is exclusive because 2147483648 is one more than an int32_t can hold, and casting it would
// be undefined.
int32_t CeilToInt(float value) {
  const float up = std::ceil(value);
  // What no 32-bit integer holds (an infinite stat above all) reads as the smallest one, as the shipped game had it.
  if (!(up >= -2147483648.0f && up < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(up);
}

// A null machine counts as level 0, so callers can pass a lookup's result on without testing it.
int32_t LevelOf(const PPSItem* machine) {
  return machine ? MythicalBlockController::GetRawLevelForMachine(*machine) : 0;
}

}  // namespace MachineEffects

namespace {

constexpr float SHARD_SIZE = 1.1f;
constexpr float SHARD_Z = BossProps::PROP_Z;
constexpr int SHARD_ORDER = 24;
constexpr double RELOAD_GLOW_SECONDS = 5;

void PulsePicture(const std::string& picture) {
  if (ResourceManager::imagePulse) ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf(picture), 0, {});
}

/// A shard at a random point along the top of the tap area, as far from the camera as its template stands.
GameObject* SpawnShardOverWall(const std::string& path) {
  const auto corners = TapClickArea::WorldCorners();
  GameObject* shard = Resources::Instantiate(path);
  if (!shard) return nullptr;
  // Taking the smaller and larger x keeps left below right whichever of the two corners comes
  // first.
  const float left = std::min(corners[1].x, corners[2].x);
  const float right = std::max(corners[1].x, corners[2].x);
  const float x = left + static_cast<float>(Chance::Value()) * (right - left);
  Transform& transform = shard->GetTransform();
  transform.SetPosition(Vec3(x, corners[1].y, transform.Position().z));
  return shard;
}

HealthHelper* HealthOf(GameObject& shard) { return shard.GetComponent<HealthHelper>(); }

}  // namespace

// The Legendary Contraption of the End.

void LegendaryContraptionOfTheEndScript::Start() {
  // The level is remembered here as a baseline, so that mythicalMachineUpgrade pays out only for a
  // rise above it. The subscribed flag lets OnDestroy skip an object whose Start never ran.
  PrestigeController::PrestigeEvent += {this, &LegendaryContraptionOfTheEndScript::prestigeEvent};
  if (MythicalBlockController::IsAlive()) {
    MythicalBlockController::Instance()->OnMythicalMachineUpgrade +=
        {this, &LegendaryContraptionOfTheEndScript::mythicalMachineUpgrade};
  }
  subscribed = true;
  currentMachineLevel = MachineEffects::LevelOf(PPSItem::LegendaryContraptionOfTheEnd());
}

void LegendaryContraptionOfTheEndScript::OnDestroy() {
  if (!subscribed || GameLogic::IsQuitting || GameLogic::IsLoadingScene) return;
  PrestigeController::PrestigeEvent -= {this, &LegendaryContraptionOfTheEndScript::prestigeEvent};
  if (MythicalBlockController::IsAlive()) {
    MythicalBlockController::Instance()->OnMythicalMachineUpgrade -=
        {this, &LegendaryContraptionOfTheEndScript::mythicalMachineUpgrade};
  }
}

// After a prestige the award equals the machine's level, with no percentage added. An upgrade pays
// by prestige level instead, through AwardContraption.
void LegendaryContraptionOfTheEndScript::prestigeEvent() {
  if (PrestigeController::Level() > 0) {
    StartRoutine(AwardSequence(MachineEffects::LevelOf(PPSItem::LegendaryContraptionOfTheEnd())));
  }
}

// The event carries no machine, so the level is compared with the last one seen to tell whether
// this machine rose. A jump of several levels gives one award, and a repeated event at the same
// level gives none.
void LegendaryContraptionOfTheEndScript::mythicalMachineUpgrade() {
  const int32_t level = MachineEffects::LevelOf(PPSItem::LegendaryContraptionOfTheEnd());
  if (level <= currentMachineLevel) return;
  currentMachineLevel = level;
  AwardContraption();
}

void LegendaryContraptionOfTheEndScript::QueueRenewedPopupOnce() {
  SaveData& save = SaveData::Instance();
  if (save.checkedForContraptionUpdatePopup) return;
  // The flag is set before the level test, so a save whose machine is below level 1 is also marked
  // as checked and gets no popup later.
  save.checkedForContraptionUpdatePopup = true;
  if (MachineEffects::LevelOf(PPSItem::LegendaryContraptionOfTheEnd()) < 1) return;
  const Ref<UIScreenManager> screens = UIScreenManager::Instance();
  if (!screens) return;
  // The setup runs on the shown screen and captures nothing, so it needs no owner. It hides the
  // cancel button before filling in the texts.
  screens->QueueModal(UIPopupQueueData(RENEWED_POPUP, Callback<UIScreen&>::Unowned([](UIScreen& shown) {
                                         if (auto* popup = shown.Object().GetComponent<UISimplePopup>()) {
                                           popup->cancelButton().SetActive(false);
                                           popup->SetupPopup("MYTHICAL_ITEMS/CONTRAPTION_RENEWED_TITLE",
                                                             "MYTHICAL_ITEMS/CONTRAPTION_RENEWED_BODY", false, nullptr,
                                                             nullptr);
                                         }
                                       })),
                      false);
}

void LegendaryContraptionOfTheEndScript::AwardContraption() {
  const auto prestige = static_cast<float>(PrestigeController::Level());
  // The percentage is added to the prestige level and the sum rounded up. Prestige 7 with 10
  // percent gives 7.7, so 8 pearls.
  const int32_t amount = MachineEffects::CeilToInt(prestige * MachineEffects::PercentAdder() / 100.0f + prestige);
  StartRoutine(AwardSequence(amount));
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->CheckBackToRoot();
}

// The amount is fixed when the routine starts, but the pearls are credited two seconds later,
// after the picture has pulsed and the label has appeared. The credit stands outside the label's
// test, so a missing label does not cost the player the award.
Routine LegendaryContraptionOfTheEndScript::AwardSequence(int32_t amount) {
  co_await Wait::Seconds(1);
  PulsePicture(LegendaryContraptionSprite);
  co_await Wait::Seconds(1);
  if (GameObject* label = Resources::Instantiate(ChildEffectGameObject)) {
    if (Label* text = label->GetComponentInChildren<Label>(true)) text->SetText("+" + std::to_string(amount));
    // Five seconds matches the rise and fade in BuildAwardLabel, so the label is removed just as
    // it becomes invisible. Changing one duration means changing the other.
    Tweens::Call(*label, 5, Callback<>(*label, [label] { Destroy(*label); }));
  }
  EnderPearls::Instance()->Award(amount);
}

// The Daring Doodad of Discovery.

void DaringDoodadDiscoveryScript::Awake() { Instance = *this; }

// Works through the shared Instance that Awake sets, and does nothing while there is none.
void DaringDoodadDiscoveryScript::ShowEffect() {
  if (!Instance) return;
  PulsePicture(Instance->DaringDoodadSprite);
  Sounds::Play(Instance->OnEffectStart);
}

// The Dominating Device of Iron.

void DominatingDeviceOfIronScript::Awake() {
  MobControllerNew::OnMobDefeated += {this, &DominatingDeviceOfIronScript::CheckLastMobDefeated};
}

void DominatingDeviceOfIronScript::OnDestroy() {
  MobControllerNew::OnMobDefeated -= {this, &DominatingDeviceOfIronScript::CheckLastMobDefeated};
}

// Each defeat summons the next tier: creep, iron, gold, then diamond. The chain ends there,
// because a defeated diamond creep matches no branch and next stays null.
void DominatingDeviceOfIronScript::CheckLastMobDefeated(MobData* mob) {
  const MobManagerData* mobs = MobManagerData::Instance();
  if (!mob || !mobs) return;
  MobData* creep = mobs->creepMobData.Get();
  MobData* next = nullptr;
  bool replacesCreep = false;
  // A mob that stands in for the creep starts the chain as the creep would. The later null test on
  // creep matters because an unset creep would otherwise equal an unset entry in this list.
  for (const ContentRef<MobData>& replaced : mob->MobDatasReplaced) replacesCreep |= replaced.Get() == creep;
  if (mob == creep || (creep && replacesCreep)) {
    next = mobs->ironCreepMobData.Get();
  } else if (mob == mobs->ironCreepMobData.Get()) {
    next = mobs->goldCreepMobData.Get();
  } else if (mob == mobs->goldCreepMobData.Get()) {
    next = mobs->diamondCreepMobData.Get();
  }
  if (next) MobControllerNew::SummonMob(next, 1, false);
}

// The armoured creeps' explosion.

namespace {

// Maps a template path to its scalar. The transparent comparator lets ScalarOf search by
// string_view without building a string, and the local static is created on first use.
std::map<std::string, int32_t, std::less<>>& Scalars() {
  static std::map<std::string, int32_t, std::less<>> scalars;
  return scalars;
}

}  // namespace

int32_t ArmorCreepExplode::GetBlocksToBreak(int32_t scalar, int32_t level, float percentAdder) {
  const int64_t base =
      std::max(static_cast<int64_t>(scalar) * level, static_cast<int64_t>(level) + int64_t{6} * scalar);
  const int32_t added = MachineEffects::CeilToInt(static_cast<float>(base) * percentAdder);
  return static_cast<int32_t>(
      std::clamp<int64_t>(base + added, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Returns null for a path that was not registered. The pointer refers into the map, whose entries
// keep their address when others are added.
const int32_t* ArmorCreepExplode::ScalarOf(std::string_view templatePath) {
  const auto found = Scalars().find(templatePath);
  return found == Scalars().end() ? nullptr : &found->second;
}

// The object exists only for this one burst: it breaks the blocks, plays the sound and destroys
// itself. A total of zero or less breaks nothing, but the sound still plays. AdditionalBlockScalar
// must already hold the template's value.
void ArmorCreepExplode::Awake() {
  const int32_t level = MachineEffects::LevelOf(PPSItem::DominatingDeviceOfIron());
  const int32_t blocks = GetBlocksToBreak(AdditionalBlockScalar, level, MachineEffects::PercentAdder() / 100.0f);
  if (blocks > 0) BlockLevelManager::BreakBlocks(blocks, 0, false, ArmorCreepTag, true);
  Sounds::Play("armor_creep_burst");
  Destroy(Object());
}

void ArmorCreepExplode::RegisterTemplates() {
  // Heavier armour breaks more of the wall.
  const std::pair<const char*, int32_t> creeps[] = {
      {"Mobs/ArmorCreepIronEnd", 2}, {"Mobs/ArmorCreepGoldEnd", 3}, {"Mobs/ArmorCreepDiamondEnd", 5}};
  // Each scalar goes to two places, the map read by ScalarOf and the component the template
  // builds, so both come from the same row.
  for (const auto& [path, scalar] : creeps) {
    Scalars()[path] = scalar;
    Resources::RegisterTemplate(
        path, [scalar](GameObject& root) { root.AddComponent<ArmorCreepExplode>().AdditionalBlockScalar = scalar; });
  }
}

// The Fabled Gauntlet of Fire.

int32_t GuantletOfFireScript::CurrentCooldownReductionPerShard() {
  const auto base = static_cast<float>(BaseCurrentCooldownReductionPerShard);
  return MachineEffects::CeilToInt(MachineEffects::PercentAdder() / 100.0f * base + base);
}

// The level is added after the percentage, so it is not scaled by it. Level 4 on top of 13 gives
// 17 seconds.
int32_t GuantletOfFireScript::GetCooldownReductionPerShard(int32_t level) {
  return level + CurrentCooldownReductionPerShard();
}

void GuantletOfFireScript::Start() { lastSpawnTime = Time::RealTime(); }

void GuantletOfFireScript::Update() {
  const double now = Time::RealTime();
  if (now <= lastSpawnTime + spawnInterval) return;
  // The clock restarts before the spawn is tried, so a refused spawn waits a whole interval before
  // the next attempt.
  lastSpawnTime = now;
  SpawnShard();
}

// A shard falls only when it could be of use: some ability is cooling down and no boss is active.
// The tap area must exist too, since its corners place the shard.
void GuantletOfFireScript::SpawnShard() {
  if (!AbilityController::IsAlive() || !AbilityController::Instance()->AnyAbilityOnCooldown()) return;
  if (BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive()) return;
  if (!TapClickArea::Instance) return;
  GameObject* shard = SpawnShardOverWall(shardChildObject);
  if (!shard) return;
  if (HealthHelper* health = HealthOf(*shard))
    health->DeathCallback += Callback<>(&GuantletOfFireScript::OnShardDestroyed);
  ++shardCount;
}

// The cooldown is tested again because abilities may have become ready while the shard was
// falling. The handler is bound to no machine object, so it reads all it needs from the
// controllers and the save.
void GuantletOfFireScript::OnShardDestroyed() {
  if (!AbilityController::IsAlive()) return;
  AbilityController& abilities = *AbilityController::Instance();
  if (!abilities.AnyAbilityOnCooldown()) return;
  const std::optional<std::string> slot = abilities.GetRandomAbilityOnCooldown();
  if (!slot) return;
  Ref<GameObject> glow;
  if (UIAbilityScreen* screen = UIAbilityScreen::Instance()) {
    if (const auto found = screen->abilityButtons.find(*slot); found != screen->abilityButtons.end() && found->second) {
      if (GameObject* effect = found->second->ReloadParticleEffect.Get()) {
        // Switching the effect off and on restarts it if it is still running from an earlier
        // shard.
        effect->SetActive(false);
        effect->SetActive(true);
        glow = *effect;
      }
    }
  }
  auto& slots = SaveData::Instance().abilitySaveData->abilitiesEquippedDictionary;
  if (const auto held = slots.find(*slot); held != slots.end() && held->second.abilityEquipped) {
    held->second.abilityEquipped->ReduceCoolDownBySeconds(
        GetCooldownReductionPerShard(MachineEffects::LevelOf(PPSItem::FabledGuantletOfFire())));
  }
  Sounds::Play("reload_effect");
  if (glow && GameLogic::IsAlive()) {
    // The delay runs on GameLogic, as this handler has no object of its own to run it. The
    // reference is tested again inside, because the button may be gone five seconds later.
    GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([glow] {
                                                     if (glow) glow->SetActive(false);
                                                   }),
                                                   RELOAD_GLOW_SECONDS);
  }
}

// The Mythical Machine of Frost.

float MachineOfFrostSpawner::SpawnInterval() const {
  const float interval = spawnInterval + MachineEffects::PercentAdder() / -100.0f * spawnInterval;
  return std::max(interval, spawnIntervalMax);
}

int32_t MachineOfFrostSpawner::getMaxShards() const {
  return MachineEffects::LevelOf(PPSItem::MythicalMachineOfFrost()) + MinShardToSummon;
}

void MachineOfFrostSpawner::Start() { lastSpawnForFrost = Time::RealTime(); }

void MachineOfFrostSpawner::Update() {
  const double now = Time::RealTime();
  // While the power is not active, the clock and the count are reset every frame. The first shard
  // therefore comes one full interval after the power starts, and the shard limit applies to each
  // power separately.
  if (PickaxePowerController::CurrentPowerState() != PowerState::Active) {
    lastSpawnForFrost = now;
    shardCount = 0;
    return;
  }
  if (now <= lastSpawnForFrost + SpawnInterval()) return;
  lastSpawnForFrost = now;
  SpawnShard();
}

void MachineOfFrostSpawner::SpawnShard() {
  // The count is tested above the maximum, so one power lets one shard more than the maximum fall.
  if (shardCount > getMaxShards()) return;
  if (PickaxePowerController::CurrentPowerState() != PowerState::Active) return;
  if (BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive()) return;
  GameObject* shard = SpawnShardOverWall(shardChildObject);
  if (!shard) return;
  if (HealthHelper* health = HealthOf(*shard)) {
    health->DeathCallback += {this, &MachineOfFrostSpawner::OnShardDestroyed};
  }
  ++shardCount;
}

// Each shard tapped to death extends the power by the same amount, whatever the machine's level.
void MachineOfFrostSpawner::OnShardDestroyed() {
  PickaxePowerController::BoostActiveDuration(DurationIncreasePerShard);
}

// The shards.

void MachineShard::Hit() {
  if (broken) return;
  Sounds::Play("machine_shard_hit");
  BossProps::Flinch(Object());
  if (HealthHelper* health = Object().GetComponent<HealthHelper>()) health->DecrementHealth();
}

// The broken flag keeps a shard from breaking twice, and from breaking once it has begun to fade.
void MachineShard::Break() {
  if (broken) return;
  broken = true;
  Sounds::Play("machine_shard_break");
  Destroy(Object());
}

void MachineShard::Update() {
  age += static_cast<float>(Time::DeltaTime());
  Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() - Vec3(0, fallSpeed * static_cast<float>(Time::DeltaTime()), 0));
  // Setting broken starts the fade just once and makes later taps count for nothing. The shard
  // still moves down while fading, as the position changes before this test. This path destroys
  // the shard without touching its health.
  if (age < lifetime || broken) return;
  broken = true;
  auto* sprite = Object().GetComponentInChildren<SpriteRenderer>(true);
  Tweens::Number(Object(), 1, 0, 0.4, [sprite](float alpha) {
    if (sprite) sprite->SetTint(Color(1, 1, 1, alpha));
  }).OnComplete({Object(), [this] { Destroy(Object()); }});
}

namespace {

void BuildShard(GameObject& root, const std::string& picture, int32_t taps) {
  root.GetTransform().SetPosition(Vec3(0, 0, SHARD_Z));
  GameObject& look = GameObject::Create("Picture", &root);
  BossProps::AddSprite(look, picture, Vec2(SHARD_SIZE), SHARD_ORDER);
  auto& health = root.AddComponent<HealthHelper>();
  // Health runs out after `taps - 1` hits, and the next hit kills.
  health.TotalHealth = static_cast<float>(taps - 1);
  health.HealthDecrementPerHit = 1;
  auto& shard = root.AddComponent<MachineShard>();
  health.DeathCallback += {shard, &MachineShard::Break};
  // The tap area is 1.3 times the picture's size, 1.43 against 1.1 units, so a falling shard is
  // easier to hit.
  BossProps::MakeTappable(root, Vec2(SHARD_SIZE * 1.3f), {shard, [&shard](const PointerPress&) { shard.Hit(); }});
}

void BuildAwardLabel(GameObject& root) {
  GameObject& canvas = kit::MakeCanvas("PearlAwardCanvas", 40);
  canvas.SetParent(&root, false);
  GameObject& part = kit::MakePart(canvas, "Award");
  RectTransform& rect = RectOf(part);
  rect.SetAnchors(Vec2(0.5f, 0.62f), Vec2(0.5f, 0.62f));
  rect.SetSize(Vec2(300, 80));
  Label& label = kit::MakeLabel(part, "Amount", kit::Literal("+0"), Theme::OnWorld(TextRole::Title, Tone::Picks));
  RectOf(label.Object()).SetAnchors(Vec2(0), Vec2(1));
  // It rises and fades over its five seconds.
  const Color ink = label.GetColor();
  // The label stays opaque until 0.7 of the way, then fades in a straight line to zero. At 0.85 it
  // has risen 102 units and its alpha is 0.15 / 0.3, or one half.
  Tweens::Number(part, 0, 1, 5, [&rect, &label, ink](float at) {
    rect.SetAnchoredPosition(Vec2(0, 120 * at));
    label.SetColor(Color(ink.r, ink.g, ink.b, at < 0.7f ? 1 : (1 - at) / 0.3f));
  });
}

// Gives every machine the same kind of template, a root carrying just its script.
template <class T>
void BuildMachine(GameObject& root) {
  root.AddComponent<T>();
}

}  // namespace

void RegisterMachineEffectTemplates() {
  Resources::RegisterTemplate(std::string(MachineEffects::CONTRAPTION),
                              &BuildMachine<LegendaryContraptionOfTheEndScript>);
  Resources::RegisterTemplate(std::string(MachineEffects::DOODAD), &BuildMachine<DaringDoodadDiscoveryScript>);
  Resources::RegisterTemplate(std::string(MachineEffects::DEVICE), &BuildMachine<DominatingDeviceOfIronScript>);
  Resources::RegisterTemplate(std::string(MachineEffects::GAUNTLET), &BuildMachine<GuantletOfFireScript>);
  Resources::RegisterTemplate(std::string(MachineEffects::FROST), &BuildMachine<MachineOfFrostSpawner>);
  Resources::RegisterTemplate(std::string(MachineEffects::GAUNTLET_SHARD),
                              [](GameObject& root) { BuildShard(root, "effects/fireshard", 3); });
  Resources::RegisterTemplate(std::string(MachineEffects::FROST_SHARD),
                              [](GameObject& root) { BuildShard(root, "effects/frostshard", 3); });
  Resources::RegisterTemplate(std::string(MachineEffects::AWARD_LABEL), &BuildAwardLabel);
  // The popup is registered under the prefab folder's prefix, while QueueRenewedPopupOnce queues
  // it by its bare name.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + LegendaryContraptionOfTheEndScript::RENEWED_POPUP,
                              BuildSimplePopup);
  ArmorCreepExplode::RegisterTemplates();
}
