#include "engine/gfx/RendererComponent.h"

#include "engine/gfx/internal/SceneParts.h"
#include "engine/scene/GameObject.h"

bool RendererComponent::IsSeenBy(const Camera& camera) const {
  return IsActiveAndEnabled() && camera.SeesLayer(Object().Layer());
}

void RendererComponent::OnEnable() { Enlist(TheSceneParts().renderers, *this); }

void RendererComponent::OnDisable() { Dismiss(TheSceneParts().renderers, *this); }

void MeshRenderer::Collect(DrawList& list, const Camera&) const {
  if (!mesh || !material.Current()) return;
  list.meshes.push_back({.mesh = mesh,
                         .material = material.Current(),
                         .matrix = GetTransform().LocalToWorld(),
                         .layer = Object().Layer(),
                         .order = SortingOrder()});
}

void SpriteRenderer::Collect(DrawList& list, const Camera&) const {
  const Transform& transform = GetTransform();
  list.sprites.push_back({.sprite = sprite ? *sprite : Sprite{},
                          .position = transform.Position(),
                          .size = size * Vec2(transform.LossyScale()),
                          .pivot = pivot,
                          .rotation = transform.EulerAngles().z,
                          .tint = tint,
                          .flipX = flipX,
                          .flipY = flipY,
                          .layer = Object().Layer(),
                          .order = SortingOrder(),
                          .material = material});
}

void LineRenderer::Collect(DrawList& list, const Camera&) const {
  if (points.size() < 2) return;
  DrawList::LineEntry entry{
      .color = color, .width = width, .layer = Object().Layer(), .order = SortingOrder(), .material = material};
  entry.points = points;
  if (!useWorldSpace) {
    const Mat4 toWorld = GetTransform().LocalToWorld();
    for (Vec3& point : entry.points) point = Vec3(toWorld * Vec4(point, 1));
  }
  list.lines.push_back(std::move(entry));
}

MaterialPtr SpriteMaterial(const Sprite& sprite, std::string_view shader) {
  auto material = std::make_shared<Material>(shader);
  material->SetTexture("mainTexture", sprite.texture);
  if (sprite.texture) {
    // Uvs go up from the bottom of the texture; the sprite's area is counted down from its top.
    const Vec2 size(sprite.texture->Pixels().Width(), sprite.texture->Pixels().Height());
    const PixelRect& area = sprite.area;
    material->SetVector("textureTransform", Vec4(area.x / size.x, 1 - (area.y + area.height) / size.y,
                                                 area.width / size.x, area.height / size.y));
  }
  return material;
}
