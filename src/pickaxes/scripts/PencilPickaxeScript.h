#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas/GesturePattern.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class GameObject;
class GestureRecognizer;
class GestureView;
class Image;

/// One shape a pencil knows: what shows when it is drawn, and whether it ends the drawing or the whole power.
struct GestureGameObjectMapping {
  GesturePatternPtr GesturePatternToUse;
  Ref<GameObject> GameObjectToUse;
  bool EndPickaxePower = false;
  bool EndPaperDrawing = false;
};

/// The two pencil pickaxes turn the power into drawing: a sheet of paper lies over the wall and each shape drawn on it
/// that the pencil knows comes to life, is recorded as discovered, and may end the sheet or the power. The dark
/// pencil also knows a few shapes that pay once per save, and the letters of a secret word that, entered as a redeem
/// code by an owner of the dark pencil, opens a gold chest once.
class PencilPickaxeScript : public Component {
 public:
  enum class Pickaxe : int32_t { MagicPencil = 81, DarkMagicPencil = 86 };
  static constexpr int32_t RunicReward = 25, EnderPearlReward = 3, Strokes = 3;
  /// Seconds a drawn shape's object stays in sight.
  static constexpr double ShownSeconds = 2.5;

  /// Taken from the pickaxe the power belongs to when it starts.
  Pickaxe PickaxeEnum = Pickaxe::MagicPencil;
  /// The shapes of this pencil; its own list when left empty, each shape's object found by the shape's name under
  /// the power's "Shown" part.
  std::vector<GestureGameObjectMapping> GestureMapping;
  std::unordered_map<std::string, GestureGameObjectMapping> GestureNameToGameObject;
  /// Found under the power object when not set: "Pad", "Viewer", and the images under "Strokes".
  Ref<GestureRecognizer> RecognizerInstance;
  Ref<GestureView> gestureViewer;
  std::vector<Ref<Image>> PencilStrokes;
  int32_t StrokesRemain = Strokes;

  Event<> OnRecognitionSuccess, OnPaperEnd, OnEndPickaxePower;

  static bool HasReceivedEnderPearls();
  static bool HasEnteredPencilCode();
  /// The secret word was entered: an owner of the dark pencil gets the gold chest, once. False when nothing was given.
  static bool HandleSecretCode();
  /// Both pencils' shapes, by the name the save records them under.
  static std::vector<GestureGameObjectMapping> Gestures(Pickaxe pencil);

  /// Hands the shapes to the pad again, so each can be recognised once more.
  void OnStartPower();
  void OnEndPower() {}
  void OnRecognitionResult(const GestureMatch& result);
  void RedeemRunic();
  void RedeemEnderPearls();
  void DisplayLetterConfirmed();
  void RestoreAllStrokeImages();
  void StrikeOnePencilStroke();
  /// The camera's pencil-drawing look.
  void SetPaperShader(bool on);

  /// The gestures discovered with this pencil.
  int DiscoveredCount() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void PrepareGestures();
  Routine ShowCount();
  Routine HideLater(Ref<GameObject> shown);
  bool paperShown = false;
};
