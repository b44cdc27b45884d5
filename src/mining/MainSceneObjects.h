#pragma once

class GameObject;

/// The world of the main scene: the camera looking at the block wall, the light, the crack overlay, the tap area and
/// the sound player. The pickaxe joins it when the game equips one.
namespace MainSceneObjects {

/// The camera's place, in front of the wall at z = 0.
inline constexpr float CameraDistance = 10;
/// The pivot at the end of the pickaxe's handle, low on the right, in front of the wall.
inline constexpr float PickaxePivot[3] = {2.0f, -3.2f, -2.0f};
/// The pickaxe's height in world units, whatever its picture's size.
inline constexpr float PickaxeHeight = 3.4f;

/// Registers the pickaxe's template.
void RegisterTemplates();
/// Makes `root` the plain pickaxe, for a pickaxe's own template to start from.
void BuildPickaxe(GameObject& root);
/// Builds the objects into the scene being loaded.
void Build();

}  // namespace MainSceneObjects
