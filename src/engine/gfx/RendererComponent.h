#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

/// Something on an object that the cameras draw, placed by the object's transform. Each camera that sees the object's
/// layer (`GameObject::Layer` against `Camera::layerMask`) draws it every frame while it is active and enabled.
class RendererComponent : public Component {
 public:
  /// Drawn from the lowest order up; equal orders keep the order the renderers were enabled in.
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }

  /// Adds what it draws, as this camera sees it, to `list`.
  virtual void Collect(DrawList& list, const Camera& camera) const = 0;

  /// Active and enabled, and on a layer that `camera` draws.
  bool IsSeenBy(const Camera& camera) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder = 0;
  /// Set while this renderer stands in the scene's list of enabled renderers.
  bool enlisted = false;
};

/// A mesh drawn with one material for all of its sub-meshes.
class MeshRenderer : public RendererComponent {
 public:
  const MeshPtr& GetMesh() const { return mesh; }
  void SetMesh(MeshPtr value) { mesh = std::move(value); }

  /// The material as shared with others; a change to it shows on all of them.
  const MaterialPtr& SharedMaterial() const { return material.Current(); }
  void SetSharedMaterial(MaterialPtr value) { material.SetShared(std::move(value)); }
  /// This renderer's own copy of its material, made on first use; changes to it touch nobody else.
  Material& OwnMaterial() { return material.Instance(); }
  bool HasOwnMaterial() const { return material.HasInstance(); }

  void Collect(DrawList& list, const Camera& camera) const override;

 private:
  MeshPtr mesh;
  MaterialSlot material;
};

/// A picture on a rectangle that lies in the object's xy plane, turned with the object about z and scaled by it.
class SpriteRenderer : public RendererComponent {
 public:
  const SpritePtr& GetSprite() const { return sprite; }
  void SetSprite(SpritePtr value) { sprite = std::move(value); }
  /// In world units before the object's scale; 1 x 1 unless set.
  Vec2 Size() const { return size; }
  void SetSize(Vec2 value) { size = value; }
  /// Multiplies the picture.
  Color Tint() const { return tint; }
  void SetTint(Color value) { tint = value; }
  /// Where the object's position falls on the rectangle, 0..1 from its bottom left.
  Vec2 Pivot() const { return pivot; }
  void SetPivot(Vec2 value) { pivot = value; }
  bool FlipX() const { return flipX; }
  void SetFlipX(bool value) { flipX = value; }
  bool FlipY() const { return flipY; }
  void SetFlipY(bool value) { flipY = value; }
  /// The built-in "Sprite" shader when none.
  const MaterialPtr& GetMaterial() const { return material; }
  void SetMaterial(MaterialPtr value) { material = std::move(value); }

  void Collect(DrawList& list, const Camera& camera) const override;

 private:
  SpritePtr sprite;
  Vec2 size{1};
  Color tint;
  Vec2 pivot{0.5f};
  bool flipX = false, flipY = false;
  MaterialPtr material;
};

/// A strip through a list of points that always faces the camera.
class LineRenderer : public RendererComponent {
 public:
  const std::vector<Vec3>& Points() const { return points; }
  void SetPoints(std::vector<Vec3> value) { points = std::move(value); }
  /// True: the points are world positions. False: they are in the object's space and move with it.
  bool UseWorldSpace() const { return useWorldSpace; }
  void SetUseWorldSpace(bool value) { useWorldSpace = value; }
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  /// Across the strip, in world units.
  float Width() const { return width; }
  void SetWidth(float value) { width = value; }
  /// Draws the strip with this material, its texture running along the strip (a square of texture for every width of
  /// length) and tinted by the colour; a plain strip of the colour when none. Moving the material's
  /// `textureTransform` scrolls the texture along.
  const MaterialPtr& GetMaterial() const { return material; }
  void SetMaterial(MaterialPtr value) { material = std::move(value); }

  void Collect(DrawList& list, const Camera& camera) const override;

 private:
  std::vector<Vec3> points;
  bool useWorldSpace = true;
  Color color;
  float width = 0.05f;
  MaterialPtr material;
};

/// A material that shows one sprite of its texture: `mainTexture` is the sprite's texture and `textureTransform`
/// picks the sprite's area from it, so that a mesh's 0..1 uvs cover exactly the sprite.
MaterialPtr SpriteMaterial(const Sprite& sprite, std::string_view shader = "Unlit");
