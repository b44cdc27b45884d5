#include "engine/gfx/RendererComponent.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/gfx/internal/SceneParts.h"
#include "engine/scene/GameObject.h"

bool RendererComponent::IsSeenBy(const Camera& camera) const {
  return IsActiveAndEnabled() && camera.SeesLayer(Object().Layer());
}

namespace {

/// The length of the renderers' list after it was last rid of renderers that are gone.
size_t lengthWhenSwept = 0;

}  // namespace

// A burst's cubes are enabled and disabled by the hundred, among hundreds of other renderers: a renderer that is not
// in the list is put at its end without a search, and one that goes is looked for from the end, where the latest
// stand. Renderers destroyed without being disabled first are swept out once the list has grown well past its
// length after the last sweep; until then drawing passes over them, as over any that is gone.
void RendererComponent::OnEnable() {
  std::vector<Ref<RendererComponent>>& renderers = TheSceneParts().renderers;
  if (enlisted) {
    Enlist(renderers, *this);
    return;
  }
  if (renderers.size() >= 2 * lengthWhenSwept + 64) {
    std::erase_if(renderers, [](const Ref<RendererComponent>& held) { return !held; });
    lengthWhenSwept = renderers.size();
  }
  renderers.emplace_back(*this);
  enlisted = true;
}

void RendererComponent::OnDisable() {
  std::vector<Ref<RendererComponent>>& renderers = TheSceneParts().renderers;
  const auto at = std::find_if(renderers.rbegin(), renderers.rend(),
                               [this](const Ref<RendererComponent>& held) { return held.Get() == this; });
  if (at != renderers.rend()) renderers.erase(std::next(at).base());
  enlisted = false;
}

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
