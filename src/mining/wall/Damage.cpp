/*
 * Works out a table of hit values ahead of time, so that a hit only rolls for a critical and picks
 * its entries. The update without arguments gathers pickaxe, stat and save values into an `Inputs`
 * and hands it to the overload, which does all the arithmetic from that struct alone. Taps and
 * swings share one roll and differ only in the entries they pass to it. The table is static, so a
 * hit uses whatever the last update left there.
 */
#include "mining/wall/Damage.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Numbers.h"
#include "foundation/ResourceManager.h"
#include "game/StatController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/SaveData.h"

namespace {

/// Percent stats are divided in single precision, as they were tuned, then used in double.
double Percent(float stat) { return static_cast<double>(stat / 100.0f); }

}  // namespace

// Infinity and NaN have no whole-number form, so they skip the rounding and take `NumberText`'s
// text.
std::string Damage::FormatPicks(double picks) {
  if (!std::isfinite(picks)) return NumberText(picks);
  return FixedText(RoundAway(picks), 0);
}

// With no active pickaxe the defaults of `Inputs` stand: damage 0 and multiplier 1, so block
// damage is 0 while a tap still earns at least one pick.
void Damage::UpdateCurrentStats() {
  Inputs inputs;
  if (const PickaxeData* pickaxe = PickaxeController::ActivePickaxe()) {
    inputs.pickaxeDamage = PickaxeController::GetDamage(*pickaxe);
    inputs.pickMultiplier = pickaxe->pickMultiplier;
    inputs.pickaxeCritChance = PickaxeController::GetCritChance(*pickaxe);
    const PickaxeControllerData* config = PickaxeControllerData::Instance();
    inputs.rainbowPickaxe = config && config->rainBowPickaxe.Get() == pickaxe;
  }
  if (SaveData::HasInstance()) inputs.rawPPS = SaveData::Instance().rawPPS;
  inputs.ActiveDamage = StatController::Get(Stat::ActiveDamage);
  inputs.CriticalDamage = StatController::Get(Stat::CriticalDamage);
  inputs.PicksFromSwingingOrTappingPercent = StatController::Get(Stat::PicksFromSwingingOrTappingPercent);
  inputs.CritcalPicksPercentAdder = StatController::Get(Stat::CritcalPicksPercentAdder);
  inputs.CriticalChance = StatController::Get(Stat::CriticalChance);
  UpdateCurrentStats(inputs);
}

void Damage::UpdateCurrentStats(const Inputs& in) {
  const double d = in.pickaxeDamage;
  currentBlockDamage = d + d * Percent(in.ActiveDamage);
  currentBlockDamageCrit = currentBlockDamage * CRIT_DAMAGE_DEFAULT_MULTIPLIER;
  // The critical bonus applies to the already doubled damage. Damage 10 with `ActiveDamage` 50
  // gives 15, doubled to 30, and `CriticalDamage` 10 makes it 33; the swing values are then 22.5
  // and 49.5.
  currentBlockDamageCrit += currentBlockDamageCrit * Percent(in.CriticalDamage);
  currentBlockDamageTrueSwing = currentBlockDamage * TRUE_SWING_DAM_MULTIPLIER;
  currentBlockDamageTrueSwingCrit = currentBlockDamageCrit * TRUE_SWING_DAM_MULTIPLIER;

  double p = BASE_TAP_PERCENT_VALUE * in.rawPPS;
  // Every later step multiplies, so a zero here would stay zero whatever the bonuses. A `rawPPS`
  // of 100 gives 40; a 50 percent bonus makes it 60, and a multiplier of 2 makes it 120.
  if (p == 0) p = 1;
  p += p * Percent(in.PicksFromSwingingOrTappingPercent);
  p *= in.pickMultiplier;
  currentPickHit = p;
  currentPickHitSpecial = std::max(1.0, p * 5 / 10);

  double c = p * CRIT_PICKS_DEFAULT_MULTIPLIER;
  c += c * Percent(in.CritcalPicksPercentAdder);
  // Doubling a value below 1 adds less than one pick, so the critical is held at least one above
  // the normal: 0.4 gives 1.4, not 0.8.
  c = std::max(c, p + 1);
  currentPickHitCrit = c;

  currentPickHitTrueSwing = p * TRUE_SWING_PICK_MULTIPLIER;
  currentPickHitTrueSwingCrit = c * TRUE_SWING_PICK_MULTIPLIER;
  const double fire = in.rainbowPickaxe ? 20 : 5;
  currentPickHitFire = p * fire;
  currentPickHitFireCrit = c * fire;

  for (double* picks :
       {&currentPickHit, &currentPickHitCrit, &currentPickHitFire, &currentPickHitFireCrit, &currentPickHitSpecial}) {
    *picks = std::max(*picks, 1.0);
  }

  // The labels are made after the floor of 1 above, so that the text matches the amount awarded.
  pickHitStr = FormatPicks(currentPickHit);
  pickHitCritStr = FormatPicks(currentPickHitCrit);
  pickHitFireStr = FormatPicks(currentPickHitFire);
  pickHitFireCritStr = FormatPicks(currentPickHitFireCrit);
  pickHitSpecialStr = FormatPicks(currentPickHitSpecial);
  pickHitTrueSwingStr = FormatPicks(currentPickHitTrueSwing);
  pickHitTrueSwingCritStr = FormatPicks(currentPickHitTrueSwingCrit);

  // This is a rating, not a percentage: `IsCritical` turns 25 into 25 / 125, a chance of 0.2.
  currentCritChance = static_cast<double>(in.pickaxeCritChance + in.CriticalChance);
}

bool Damage::IsCritHit() {
  const SkillControllerManagerData* skills = SkillControllerManagerData::Instance();
  const SkillEntity* critical = skills ? skills->CritUnlocked() : nullptr;
  const bool unlocked = critical && critical->IsUnlocked();
  // A locked skill returns before the draw, so it uses up no random number.
  if (!unlocked) return false;
  return IsCritical(currentCritChance, ResourceManager::rand().NextDouble());
}

Damage::Hit Damage::Roll(double normalDamage, double critDamage, double normalPicks, const std::string& normalLabel,
                         double critPicks, const std::string& critLabel) {
  Hit hit;
  hit.critical = IsCritHit();
  if (hit.critical) {
    ResourceManager::PlayCriticalHit();
    CriticalHitEvent();
  }
  hit.blockDam = hit.critical ? critDamage : normalDamage;
  // While the power is active, taps and swings earn the same fire picks, and the swing's own pick
  // values go unused. Block damage still follows the tap or swing.
  if (PickaxePowerController::IsActive()) {
    hit.picks = hit.critical ? currentPickHitFireCrit : currentPickHitFire;
    hit.pickString = hit.critical ? pickHitFireCritStr : pickHitFireStr;
  } else {
    hit.picks = hit.critical ? critPicks : normalPicks;
    hit.pickString = hit.critical ? critLabel : normalLabel;
  }
  return hit;
}

Damage::Hit Damage::GetTapHitStats() {
  return Roll(currentBlockDamage, currentBlockDamageCrit, currentPickHit, pickHitStr, currentPickHitCrit,
              pickHitCritStr);
}

Damage::Hit Damage::GetSwingStats() {
  return Roll(currentBlockDamageTrueSwing, currentBlockDamageTrueSwingCrit, currentPickHitTrueSwing,
              pickHitTrueSwingStr, currentPickHitTrueSwingCrit, pickHitTrueSwingCritStr);
}
