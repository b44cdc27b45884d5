#pragma once

class GameObject;

/// The world of the main scene: the camera looking at the block wall, the light, the crack overlay, the tap area and
/// the sound player. The pickaxe joins it when the game equips one.
namespace MainSceneObjects {

/// The camera's place, in front of the wall at z = 0.
inline constexpr float CameraDistance = 10;
/// World units a tile: 24 picture pixels at four screen pixels each in a 960-pixel-tall view, so that the stone reads
/// large and calm behind the pickaxe.
inline constexpr float TileSize = 1.155f;
/// Tiles across, centred on the origin; the wall reaches past the view's edges, sideways too, where the camera stands
/// left of its middle.
inline constexpr int WallColumns = 11;
/// Tiles down, centred on the origin: the upright view, lowered so that the pickaxe stands above the ability bar,
/// still ends above the wall's foot.
inline constexpr int WallRows = 13;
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
