/*
 * Carries the player out to a drawn biome and home again, each trip hidden by a white flash.
 * Activation flashes, the flash calls StartEffect to note the way home, and a second later
 * delayStart picks the destination and changes the biome. Two listeners watch for the end:
 * EndEffect hears the ability's state and starts the trip home, EndTeleportAbility hears biome
 * changes and notices when the player has left by other means. InterruptedAbility links them, and
 * it must be set before the running time is ended, because EndEffect reads it during that change.
 */
#include "abilities/kinds/Teleport.h"

#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "presentation/particles/Emitters.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

constexpr double TRAVEL_AFTER_SECONDS = 1;

/// A flash with `then` to follow, gone a few seconds later.
void Flash(Callback<> then) {
  GameObject* made = Resources::Instantiate(TeleportEffect::TEMPLATE);
  auto* effect = made ? made->GetComponent<TeleportEffect>() : nullptr;
  if (!effect) return;
  // Has to be in place before the effect's Start, which makes the call. When the template gives no
  // effect, the callback is dropped and the trip out does not take place.
  effect->CallBack = std::move(then);
  effect->Invoke({*effect, [made] { Destroy(*made); }}, TeleportEffect::LIFETIME_SECONDS);
}

void After(double seconds, Callback<> then) {
  if (GameLogic::IsAlive()) GameLogic::Instance()->Invoke(std::move(then), seconds);
}

// A biome offered in `teleportBiomes` must also be named here. Otherwise the arrival itself would
// look like leaving and end the ability at once.
bool IsDestination(const BiomeData& biome) {
  return biome.IsOfType(Biomes::Wasteland) || biome.IsOfType(Biomes::Sky) || biome.IsOfType(Biomes::VexmoorLair);
}

}  // namespace

bool TeleportAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  InterruptedAbility = false;
  Flash({*this, [this] { StartEffect(); }});
  // Removed before it is added, so that repeated activations leave a single subscription.
  OnAbilityStateChange -= {this, &TeleportAbility::EndEffect};
  OnAbilityStateChange += {this, &TeleportAbility::EndEffect};
  return true;
}

void TeleportAbility::StartEffect() {
  const Biome* here = BiomeController::CurrentBiome();
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!here || !here->biomeLocation || !biomes) return;
  // Starting from a special biome, the way home leads to the plains instead of back into it.
  LastBiomeLocation =
      BiomeController::IsBiomeSpecialNonCannon(*here->biomeLocation) ? biomes->plainsBiome.Get() : here->biomeLocation;
  After(TRAVEL_AFTER_SECONDS, {*this, [this] { delayStart(); }});
}

void TeleportAbility::delayStart() {
  // Ended under the flash (an upgrade, a prestige): a trip out now would have no way back.
  if (CurrentAbilityState() != AbilityState::InUse || !BiomeController::IsAlive()) return;
  const BiomeData* destination = GetRandomBiomeFromList();
  if (!destination) return;
  BiomeController& controller = *BiomeController::Instance();
  // Subscribed ahead of SetBiome, so the teleport's own change is heard too and passes as a
  // destination.
  controller.BiomeChange -= {this, &TeleportAbility::EndTeleportAbility};
  controller.BiomeChange += {this, &TeleportAbility::EndTeleportAbility};
  listening = true;
  controller.SetBiome(*destination, false, true, false);
}

const BiomeData* TeleportAbility::GetRandomBiomeFromList() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!biomes) return nullptr;
  const int64_t prestige = PrestigeController::Level();
  std::vector<const TeleportBiome*> candidates;
  int32_t total = 0;
  for (const TeleportBiome& entry : biomes->teleportBiomes) {
    const BiomeData* biome = entry.biomeData.Get();
    if (!biome || entry.prestigeLevelRequirement > prestige) continue;
    // Looking a biome up creates its save entry when there is none, so the id is filled in here. A
    // new entry counts as never entered.
    BiomeSaveData& saved = SaveData::Instance().biomeSaveDatas[biome->id];
    if (saved.id.empty()) saved.id = biome->id;
    if (saved.amountEntered == 0) return biome;
    candidates.push_back(&entry);
    total += std::max(entry.BiomeBaseWeight, 0);
  }
  if (total > 0) {
    // The draw walks down the weights. With weights 5, 0 and 3 the total is 8; a draw of 6 passes
    // the first and leaves 1, passes the 0, and stops at the third because 3 is more than 1. A
    // weight of 0 is never drawn.
    int32_t draw = Chance::Gameplay().Range(0, total);
    for (const TeleportBiome* entry : candidates) {
      if (entry->BiomeBaseWeight > draw) return entry->biomeData.Get();
      draw -= entry->BiomeBaseWeight;
    }
  }
  // Reached when the prestige allows no biome or when the weights add up to 0.
  return biomes->wastelandBiome.Get();
}

void TeleportAbility::EndTeleportAbility() {
  const Biome* here = BiomeController::CurrentBiome();
  if (here && here->biomeLocation && IsDestination(*here->biomeLocation)) return;
  InterruptedAbility = true;
  // The base version is enough, since the flag is already set. After a trip that ran its full
  // time, the change back home arrives here as well, and that is when the listener is dropped.
  Ability::EndAbilityDuration();
  if (listening && BiomeController::IsAlive()) {
    BiomeController::Instance()->BiomeChange -= {this, &TeleportAbility::EndTeleportAbility};
  }
  listening = false;
}

void TeleportAbility::EndEffect(AbilityState oldState, AbilityState newState) {
  if (oldState == AbilityState::InUse && newState == AbilityState::OnCoolDown && !InterruptedAbility) {
    Flash({});
    // Copied now, because another activation could overwrite the member before the second has
    // passed.
    const BiomeData* back = LastBiomeLocation;
    After(TRAVEL_AFTER_SECONDS, {*this, [back] {
                                   if (back && BiomeController::IsAlive())
                                     BiomeController::Instance()->SetBiome(*back, false, false, false);
                                 }});
  }
  // Whatever change it hears first, it stops listening; the next activation subscribes again.
  OnAbilityStateChange -= {this, &TeleportAbility::EndEffect};
}

void TeleportAbility::EndAbilityDuration() {
  // An end asked for from outside cancels the trip home. UpgradeAbility and a natural end do not
  // pass through here.
  InterruptedAbility = true;
  Ability::EndAbilityDuration();
}

void TeleportAbility::UpgradeAbility() {
  // An upgrade in the middle of a trip brings the player back.
  Ability::EndAbilityDuration();
  // The base call above leaves InterruptedAbility unset, which is what lets EndEffect send the
  // player home. It comes before the upgrade so that the trip is over when the level changes.
  Ability::UpgradeAbility();
}

void TeleportEffect::Build(GameObject& root) {
  auto& effect = root.AddComponent<TeleportEffect>();
  GameObject& sparkle = GameObject::Create("TeleportSparkle", &root);
  sparkle.GetTransform().SetLocalPosition(Vec3(0, 0.5f, -1.5f));
  auto& motes = sparkle.AddComponent<ParticleEmitter>();
  motes.SetSharedMaterial(Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(motes, {.burst = 80,
                             .duration = 1,
                             .lifetime = {0.6f, 1.2f},
                             .speed = {1, 4},
                             .size = {0.08f, 0.2f},
                             .radius = 2.5f,
                             .spread = 180,
                             .colorMin = Color::Hex(0x7ee0ff),
                             .colorMax = Color::White});
  // Off until Start, so that the burst begins together with the fade.
  sparkle.SetActive(false);
  effect.TeleportSparkleEffect = sparkle;
}

void TeleportEffect::Start() {
  if (TeleportSparkleEffect) TeleportSparkleEffect->SetActive(true);
  FadeScreenToWhite();
}

void TeleportEffect::FadeScreenToWhite() {
  Sounds::Play(TeleportSoundEffect);
  UIMainCanvas* canvas = UIMainCanvas::instance();
  // The two times add up to the 1 second of TRAVEL_AFTER_SECONDS, so the biome changes as the
  // white hold runs out. Change them together.
  if (canvas && canvas->backgroundFadeGUI) canvas->backgroundFadeGUI->FadeInWithHold(0.25f, 0.75f, Color::White);
  // Empty for the flash of the trip home, which is timed separately by EndEffect.
  if (CallBack) CallBack();
}
