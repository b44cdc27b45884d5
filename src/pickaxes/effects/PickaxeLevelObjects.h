#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class MeshRenderer;

/// Makes the pickaxe glow in its level's colour once it passes level nine, pulsing with the shared glow of the older
/// layer (`mainGUI::GlowAlphaLerp`), as the glowing pictures on the screens do. On the templates of pickaxes that
/// glow; lives with the pickaxe object.
class PickaxeGlowScript : public Component {
 public:
  /// Renderers whose shared materials glow.
  std::vector<Ref<MeshRenderer>> baseRenderers;
  /// The glow colour applied now.
  Color colorGlow = Color::White;
  bool glowEnabled = false;
  /// The material properties the glow is written to.
  std::string textureColorName = "_MKGlowTexColor";
  std::string textureStrengthName = "_MKGlowTexStrength";

  /// Takes the equipped pickaxe's glow colour and whether it glows.
  void CheckTextureUpdate();
  void SetTextureColorGlow();
  void SetTextureFloatStrength(float strength);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

/// One object of a pickaxe template that shows at one picture level.
struct LevelToGameObject {
  int32_t Level = 0;
  Ref<GameObject> GameObjectInstance;
};

/// Switches on the parts of a pickaxe template that belong to the equipped pickaxe's picture level (1 to 9, past nine
/// counting again from 1), and off the others. When no part matches, the first one shows.
class PickaxeLevelGameObjectHelper : public Component {
 public:
  std::vector<LevelToGameObject> LevelGameObjectDefinitions;

  /// Shows the parts of the equipped pickaxe's level.
  void UpdateLevelGameObjects();
  /// Shows the parts of a picture level.
  void ShowLevel(int32_t pictureLevel);

 protected:
  void Start() override;
  void OnDestroy() override;
};
