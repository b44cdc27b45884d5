/*
 * Throws a level's worth of sticks at the wall one after another and reuses them from one
 * activation to the next. The ability only grows the pile and switches sticks on in turn; the rest
 * happens in the stick itself. Being enabled resets it, throws it and starts its fuse, Update
 * bends its flight, and after the bang it switches itself off. That inactive state is what marks a
 * stick as free for another throw.
 */
#include "abilities/kinds/TNT.h"

#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameLogic.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/particles/Emitters.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"

namespace {

/// Where a stick sets off: a lower corner of the view, before the wall; x is mirrored by the side.
constexpr Vec3 THROW_FROM(2.7f, -2.4f, -2.6f);
constexpr float STICK_SIZE = 0.7f;
// Half of the 0.6 second fuse, so the sound comes in the middle of the flight.
constexpr double THROW_SOUND_DELAY = 0.3;

// Compares block data by identity. With no biome, no current block or no block configuration the
// answer is no.
bool CurrentBlockIsBedrock() {
  const Biome* biome = BiomeController::CurrentBiome();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!biome || !biome->currentBlock || !blocks) return false;
  return biome->currentBlock->blockData == blocks->Bedrock.Get();
}

}  // namespace

void TNTAbility::Setup() {
  Ability::Setup();
  // The next activation after a setup counts from an empty pile and makes its sticks anew.
  TNTBlocks.clear();
}

void TNTAbility::SetLevel(int32_t level) {
  Ability::SetLevel(level);
  // The running time is a single gap whatever the level, so it does not cover the whole volley:
  // with four sticks the last leaves about 0.75 seconds after the first, when the ability's
  // running time is long over.
  SetTotalDuration(THROW_TIME);
}

bool TNTAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  const size_t made = TNTBlocks.size();
  for (const AbilityStatConfig& stat : GetAbilityStatsForCurrentLevel().abilityStatConfigs) {
    // A level without this stat leaves the count from before in place.
    if (stat.abilityStatType == AbilityStatType::TNTThrow) TotalTNTToThrow = static_cast<int32_t>(stat.value);
  }
  // Only the shortfall is made: with 2 sticks in the pile and 5 to throw, three are added, and
  // with 1 to throw, none. The max turns a negative count into 0 before the cast, where it would
  // become a huge unsigned number.
  for (size_t count = made; count < static_cast<size_t>(std::max(TotalTNTToThrow, 0)); ++count) {
    GameObject* stick = Resources::Instantiate(TEMPLATE);
    if (!stick) break;
    TNTBlocks.emplace_back(*stick);
  }
  // The routine runs on GameLogic. Without it the activation still succeeds, but no stick leaves
  // the pile.
  if (GameLogic::IsAlive()) GameLogic::Instance()->StartRoutine(EnableTNTBlocks());
  return true;
}

Routine TNTAbility::EnableTNTBlocks() {
  co_await Wait::EndOfFrame();
  // A copy: a later activation may add sticks while these are thrown.
  const std::vector<Ref<GameObject>> sticks = TNTBlocks;
  const int32_t count = TotalTNTToThrow;
  for (int32_t index = 0; index < count && index < static_cast<int32_t>(sticks.size()); ++index) {
    // A stick is away for 1.6 seconds, 0.6 to the bang and 1 after it. If its turn comes round
    // again within that time it is passed over, yet its gap is still waited out, so the rhythm
    // stays the same.
    if (sticks[index] && !sticks[index]->ActiveSelf()) sticks[index]->SetActive(true);
    co_await Wait::Seconds(THROW_TIME);
  }
}

void TNTBlock::Build(GameObject& root) {
  // Kept inactive, so that a new stick flies only when it is thrown.
  root.SetActive(false);
  auto& stick = root.AddComponent<TNTBlock>();
  auto& sprite = root.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get("ability/tnt_stick"));
  sprite.SetSize(Vec2(STICK_SIZE));
  sprite.SetSortingOrder(30);
  stick.look = sprite;
  stick.BlockRigidbody = root.AddComponent<Body>();

  auto& fuse = Emitters::AddQuiet(root, "Sparks", Vec3(0.1f, STICK_SIZE * 0.45f, -0.01f),
                                  Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(fuse, {.rate = 60,
                            .lifetime = {0.15f, 0.3f},
                            .speed = {0.5f, 1.5f},
                            .size = {0.05f, 0.12f},
                            .spread = 60,
                            .colorMin = Color::Hex(0xffd25a),
                            .colorMax = Color::Hex(0xff7a2e)});
  stick.sparks = fuse;
  auto& bang = Emitters::AddQuiet(root, "ExplodeEffect", Vec3(0), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(bang, {.burst = 40,
                            .duration = 0.5f,
                            .lifetime = {0.25f, 0.6f},
                            .speed = {2, 6},
                            .size = {0.2f, 0.5f},
                            .radius = 0.2f,
                            .spread = 180,
                            .colorMin = Color::Hex(0xfff1b0),
                            .colorMax = Color::Hex(0xff5a2e)});
  stick.explodeEffect = bang;
}

// Holds the rotation the stick was built with; both resets put it back.
void TNTBlock::Awake() { initialPosition = GetTransform().Rotation(); }

void TNTBlock::OnEnable() {
  Invoke({this, [this] { Sounds::Play(ThrowSound); }}, THROW_SOUND_DELAY);
  // Drawn from the cosmetic source, and drawn anew for each throw, so that no two flights need
  // tumble alike.
  randomRotation = Vec3(Chance::Cosmetic().Range(-100.f, 100.f), Chance::Cosmetic().Range(-100.f, 100.f),
                        Chance::Cosmetic().Range(-100.f, 100.f));
  ResetProperties();
  StartRoutine(ExplodeTNT());
}

void TNTBlock::ResetProperties() {
  if (BlockRigidbody) {
    // The last bang left the body kinematic. It has to move freely again before the impulse
    // further down.
    BlockRigidbody->kinematic = false;
    BlockRigidbody->angularVelocity = Vec3(0);
    BlockRigidbody->velocity = Vec3(0);
  }
  if (look) look->SetEnabled(true);
  hasExploded = false;
  const auto side = static_cast<float>(CalculateRandomDirection());
  // A side of 1 starts the stick at x 2.7 with an x impulse of -4.6, a side of -1 at -2.7 with
  // 4.6. Over the 0.6 second fuse that carries it about 2.76 across, so it goes off near the
  // middle from either side.
  GetTransform().SetPosition(Vec3(side * THROW_FROM.x, THROW_FROM.y, THROW_FROM.z));
  GetTransform().SetRotation(initialPosition);
  // From the right it is thrown leftwards, and the other way round.
  if (BlockRigidbody) BlockRigidbody->AddImpulse(Vec3(-side * xForce, yForce, zForce));
  if (sparks) sparks->Play();
}

void TNTBlock::ResetRotationAndVelocity() {
  GetTransform().SetRotation(initialPosition);
  if (!BlockRigidbody) return;
  BlockRigidbody->velocity = Vec3(0);
  BlockRigidbody->angularVelocity = Vec3(0);
  // Held still from here on, so that the burst stays where the stick went off.
  BlockRigidbody->kinematic = true;
}

int TNTBlock::CalculateRandomDirection() { return Chance::Value() > 0.5f ? -1 : 1; }

void TNTBlock::Update() {
  if (hasExploded || !BlockRigidbody) return;
  const auto step = static_cast<float>(Time::DeltaTime());
  // Both are gains per second, hence the scaling by the frame's time. A spin component of 100 has
  // the stick turning at 60 degrees a second when the fuse ends.
  BlockRigidbody->angularVelocity += randomRotation * step;
  BlockRigidbody->velocity += tntGravity * step;
}

Routine TNTBlock::ExplodeTNT() {
  co_await Wait::Seconds(FUSE_SECONDS);
  // Stops Update from adding spin and pull to the stick while the burst plays.
  hasExploded = true;
  ResetRotationAndVelocity();
  if (sparks) sparks->Stop(true);
  // Only the sprite is hidden. The object must stay active for the burst to play and for this
  // routine to reach its end.
  if (look) look->SetEnabled(false);
  if (explodeEffect) explodeEffect->Play();
  // Asked before the hit, since that breaks the block and another may be the current one
  // afterwards.
  if (CurrentBlockIsBedrock()) {
    const AchievementManagerData* named = AchievementManagerData::Instance();
    if (const AchievementEntity* bedrock = named ? named->tntAbilityOnBedrockAchievement.Get() : nullptr) {
      bedrock->Unlock();
    }
  }
  if (BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->BlockLevelHit(-1, false, "", true, false);
  Sounds::Play(ExplodeSound);
  if (cameraAnimation::Registered) cameraAnimation::Registered->TNTQuake(0.1f, 0.05f);
  co_await Wait::Seconds(AFTER_BANG_SECONDS);
  // Frees the stick for the next throw, which begins again in OnEnable.
  Object().SetActive(false);
}
