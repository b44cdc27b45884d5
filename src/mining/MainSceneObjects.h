#pragma once

/// The world of the main scene: the camera looking at the block wall, the light, the crack overlay, the tap area and
/// the sound player. The pickaxe joins it when the game equips one.
namespace MainSceneObjects {

/// The camera's place, in front of the wall at z = 0.
inline constexpr float CameraDistance = 10;

/// Registers the pickaxe's template.
void RegisterTemplates();
/// Builds the objects into the scene being loaded.
void Build();

}  // namespace MainSceneObjects
