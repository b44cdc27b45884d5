#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "activities/ActivitySaveData.h"
#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class BlockData;

/// The garden of the garden season: flower pots bought with garden tokens, tilled, planted, watered once a stage and
/// picked for garden cash and one plant. The pots' records live in the save; growth ticks once a second while the game
/// runs and catches up once on each return.
///
/// The records sit in a growing save list, so nothing keeps a pointer to one across calls: pots are found by number.
class GardenController : public SingletonBehaviour<GardenController> {
 public:
  static constexpr std::string_view TIMER = "GardenCheckState";

  /// After every change of a pot's record, with its number; also after a tick that changed nothing.
  Event<int32_t> OnStateUpdated;

  static std::vector<GardenPotState>& gardenPotStates();
  static bool hasSeenGardenInfoPopup();
  /// Marks the popup seen, whatever it is given.
  static void setHasSeenGardenInfoPopup(bool);

  /// The pot's record (the last one with that number); a new hidden one, waiting to be tilled, when there is none.
  GardenPotState& GetGardenPotState(int32_t potId);
  /// The planted block of a record; none for an empty pot or an unknown id.
  static const BlockData* PlantOf(const GardenPotState& pot);
  static void SetPlant(GardenPotState& pot, const BlockData* plant);

  /// Pays the plant's cash and empties the pot.
  void CollectPlant(int32_t potId);
  void ResetState(GardenPotState& pot);
  void SetState(GardenPotState& pot, PotState state);
  /// A growing pot loses `seconds` from its stage; at the end of a stage it waits for water, and after the last it
  /// is ready to pick. Leftover time never carries into the next stage.
  void PassTime(GardenPotState& pot, int32_t seconds);
  /// Every pot's growth for the whole seconds since `lastResume` (unix seconds), when that lies in the past.
  void PassTime(double lastResume);
  /// The one-second tick.
  void CheckState();
  /// A new garden season starts with no pots.
  static void ResetAll();

  /// The old save record's digest text: the last pot's record as JSON, or nothing for no pots.
  static std::string SerializeStringGardenPotStates(const std::vector<GardenPotState>& potStates);

 protected:
  /// Each game start makes a fresh controller with the scene, so the tick is registered at every start.
  void Awake() override;
};
