#pragma once
#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/canvas/GesturePattern.h"

class GestureRecognizer;
class GestureView;
class GridLayoutHelper;
class Image;
class UIChatBoxInstance;

namespace kit {
class Grid;
}

/// A drawing game against a creature of folded paper: a row of shapes is shown, and each one the player draws on the
/// sheet cuts the boss. A drawing that is none of them costs one of three pencils; with no pencil left the clock
/// loses time and the pencils come back. Veterans get five shapes from a harder set.
class PaperBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/Paper";
  /// Health of a beginner's and of an advanced fight, whatever the boss's own definition says.
  static constexpr int BeginnerHealth = 30, AdvancedHealth = 50;
  /// Seconds the clock loses when the last pencil breaks.
  static constexpr float OutOfPencilsCost = 6;

  std::vector<GesturePatternPtr> BeginnerGesturePatterns, AdvancedGesturePatterns;
  /// Wins needed before the advanced set: the fourth win opens it.
  int AdvancedLevelRequirementBossKills = 3;
  int BeginnerSlots = 3, AdvancedSlots = 5;
  Ref<GameObject> ChildGestureViewRoot;
  Ref<kit::Grid> GestureGrid;
  /// Sizes the cards: smaller in the advanced rounds, and shrunk further when the board is too narrow for a round's
  /// cards to stand in one row.
  Ref<GridLayoutHelper> GestureGridFit;
  /// The shape cards, in the order shown.
  std::vector<Ref<GameObject>> CurrentGesturesSpawned;
  /// The three lives.
  std::vector<Ref<Image>> PencilStrokes;
  /// Every shape is on show: drawing may begin.
  Event<> OnGestureSpawnComplete;
  Ref<GestureRecognizer> RecognizerInstance;
  int StrokesRemain = 3;

  /// Starts the round: chooses the shapes, sets the health, and shows the cards one by one.
  void SpawnGestures();
  bool IsAdvancedMode() const;
  void RestoreAllStrokeImages();
  /// Breaks the last whole pencil; with none left it does nothing.
  void StrikeOnePencilStroke();
  /// A finished drawing: a shape still to draw cuts the boss, anything else costs a pencil.
  void OnDrawing(const GestureMatch& match);
  /// The shapes still to draw, in the order of their cards.
  std::vector<GesturePatternPtr> ShapesLeft() const;
  bool DrawingOpen() const { return drawingOpen; }

  static void Build(GameObject& root);

 private:
  Routine ShapeRound();
  GestureView* ViewOf(const GameObject& card) const;

  Ref<GameObject> paper;
  /// Paper's opening words, which the first shapes wait for with the clock held: the words sit where the shapes do.
  Ref<UIChatBoxInstance> greeting;
  bool drawingOpen = false;
};
