#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <bit>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/core/Log.h"
#include "engine/gfx/Particles.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/internal/GlDevice.h"

namespace {

/// Collects the triangles of one batch.
struct Batch {
  std::vector<GpuVertex> vertices;
  std::vector<uint32_t> indices;

  void Quad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, Pixel color, Vec3 normal) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int c = 0; c < 4; ++c) vertices.push_back({corners[c], normal, uvs[c], color});
    for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + corner);
  }

  void Mesh(const ::Mesh& mesh, const Mat4& matrix, int submesh, Color tint = Color::White) {
    const auto base = static_cast<uint32_t>(vertices.size());
    const glm::mat3 normalMatrix(matrix);
    const bool tinted = tint != Color::White;
    const bool coloured = !mesh.Colors().empty();
    // A mesh of no colours of its own has one colour throughout.
    const Pixel plain = (tinted ? Color::White * tint : Color::White).ToPixel();
    for (size_t v = 0; v < mesh.Positions().size(); ++v) {
      GpuVertex vertex;
      vertex.position = Vec3(matrix * Vec4(mesh.Positions()[v], 1));
      if (!mesh.Normals().empty()) vertex.normal = normalMatrix * mesh.Normals()[v];
      if (!mesh.Uvs().empty()) vertex.uv = mesh.Uvs()[v];
      vertex.color = coloured ? (tinted ? mesh.Colors()[v] * tint : mesh.Colors()[v]).ToPixel() : plain;
      vertices.push_back(vertex);
    }
    for (int s = 0; s < mesh.SubmeshCount(); ++s) {
      if (submesh >= 0 && s != submesh) continue;
      for (const uint32_t index : mesh.Indices(s)) indices.push_back(base + index);
    }
  }

  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

bool SameLighting(const Lighting& a, const Lighting& b) {
  return a.kind == b.kind && a.direction == b.direction && a.position == b.position && a.range == b.range &&
         a.color == b.color && a.intensity == b.intensity && a.ambient == b.ambient;
}

enum class Kind { Mesh, Sprite, Line, Particles };

/// One thing a camera draws, by its kind and place in its kind's list.
struct Item {
  int order;
  Kind kind;
  size_t index;
};

/// The textures a material reads, with their revisions; false when one of them is what a camera draws, which may
/// change in any frame.
bool MaterialTextures(const Material& material, std::vector<std::pair<TexturePtr, int>>& textures) {
  for (const auto& [name, value] : material.Properties()) {
    const auto* source = std::get_if<TextureSource>(&value);
    if (!source) continue;
    if (const auto* texture = std::get_if<TexturePtr>(source)) {
      textures.emplace_back(*texture, *texture ? (*texture)->Revision() : 0);
    } else if (std::holds_alternative<std::shared_ptr<RenderTarget>>(*source)) {
      return false;
    }
  }
  return true;
}

}  // namespace

class Renderer::Device : public GlDevice {
 public:
  using GlDevice::GlDevice;

  Vec2i windowSize{1};
  Vec2i frameSize{1};
  /// Where cameras without a target draw in place of the window while `throughFrame`, when the render scale is below
  /// 1. Otherwise everything is drawn straight into the window, which then holds each frame as drawn afresh: a
  /// picture of another kind may round a pixel on the edge of a triangle the other way.
  RenderTargetPtr frame;
  bool throughFrame = false;
  /// The triangles of the batch being drawn, kept from batch to batch so that a frame takes no memory for them anew.
  Batch batch;
  /// What the camera being drawn sees, in drawing order; kept from camera to camera for its room.
  std::vector<Item> items;
  /// Two images that a camera's filters pass between.
  std::array<RenderTargetPtr, 2> scratch;
  Material sprite{"Sprite"};
  Material line{"Line"};

  /// The surface that cameras without a target draw into this frame: the frame, or null for the window.
  const RenderTarget* Surface() const { return throughFrame ? frame.get() : nullptr; }

  /// One mesh as a kept batch was built from it.
  struct KeptMesh {
    MeshPtr mesh;
    int revision;
    Mat4 matrix;
    int submesh;
  };
  /// What each batch of meshes kept on the card was built from, by its place among the frame's batches of meshes: a
  /// wall of blocks that stays as it was is not transformed and sent again every frame.
  std::vector<std::vector<KeptMesh>> keptSources;
  /// Whether each kept batch left out meshes that lay wholly outside the view, and the view they were left out of:
  /// a batch that left none out stands for any view.
  struct KeptCulling {
    bool culled = false;
    Mat4 viewProjection{0};
  };
  std::vector<KeptCulling> keptCullings;
  size_t keptUsed = 0;

  /// What the first camera to fill the frame drew first: a batch of meshes, as a wall of blocks is, with everything
  /// that decides its pixels. While it stays as it was, the frame's colours after it are kept and put back in place of
  /// clearing and drawing it again, which the software renderer pays for at every pixel; its depths come back with
  /// them from the frame, or by drawing its meshes into the window's depths alone, which costs far less.
  struct Opening {
    Vec2i size{0};
    PixelRect area;
    Color clearColor;
    Mat4 viewProjection{0};
    Lighting lighting;
    MaterialPtr material;
    int materialRevision = -1;
    std::vector<std::pair<TexturePtr, int>> textures;
    std::vector<KeptMesh> meshes;

    bool operator==(const Opening& other) const {
      const bool sameLight = SameLighting(lighting, other.lighting);
      auto sameMeshes = [&] {
        if (meshes.size() != other.meshes.size()) return false;
        for (size_t m = 0; m < meshes.size(); ++m) {
          const KeptMesh& x = meshes[m];
          const KeptMesh& y = other.meshes[m];
          if (x.mesh != y.mesh || x.revision != y.revision || x.matrix != y.matrix || x.submesh != y.submesh) {
            return false;
          }
        }
        return true;
      };
      return sameLight && size == other.size && area == other.area && clearColor == other.clearColor &&
             viewProjection == other.viewProjection && material == other.material &&
             materialRevision == other.materialRevision && textures == other.textures && sameMeshes();
    }
  };
  Opening opening;
  /// The opening of the frame being drawn, to compare with `opening`; kept from frame to frame for its lists' room.
  Opening candidate;

  /// The surface being drawn into by the camera at hand, its size and the part of it that the camera fills.
  const RenderTarget* drawingInto = nullptr;
  Vec2i drawingSize{1};
  PixelRect drawingArea;

  /// Everything that decides the pixels and depths of a large mesh drawn alone.
  struct PictureSource {
    MeshPtr mesh;
    int revision = -1;
    int submesh = -1;
    Mat4 matrix{0};
    MaterialPtr material;
    int materialRevision = -1;
    std::vector<std::pair<TexturePtr, int>> textures;
    Mat4 viewProjection{0};
    Lighting lighting;
    const RenderTarget* surface = nullptr;
    Vec2i surfaceSize{0};
    PixelRect area;
    bool depthTesting = true;

    bool operator==(const PictureSource& other) const {
      return mesh == other.mesh && revision == other.revision && submesh == other.submesh && matrix == other.matrix &&
             material == other.material && materialRevision == other.materialRevision && textures == other.textures &&
             viewProjection == other.viewProjection && SameLighting(lighting, other.lighting) &&
             surface == other.surface && surfaceSize == other.surfaceSize && area == other.area &&
             depthTesting == other.depthTesting;
    }
  };
  /// A large mesh that stands still, as the pickaxe does between swings, is drawn once into a picture with its depths
  /// and put back from it: the software renderer would otherwise transform and set up its thousands of corners on
  /// the drawing thread every frame. By its place among the frame's large meshes drawn alone.
  struct KeptPicture {
    PictureSource source;
    /// Frames in a row drawn from the same source.
    int still = 0;
    /// The picture holds what `source` draws.
    bool drawn = false;
  };
  std::vector<KeptPicture> keptPictures;
  size_t picturesUsed = 0;
  /// A mesh with more corners than this is drawn from a picture while it stands still.
  static constexpr size_t pictureMeshVertices = 2000;
  /// So many large meshes of a frame at most are kept as pictures, each the size of the surface; the rest are drawn.
  static constexpr size_t mostPictures = 2;
  /// A mesh drawn the same for this many frames in a row after the first is kept as a picture: a sixth of a second,
  /// so that a pickaxe tapped a few times a second, which rests only between swings, is not drawn twice in each rest.
  static constexpr int stillFramesToPicture = 10;

  /// The nearest depth of `opening`, from -1 at the near plane to 1 at the far; NaN until it is worked out.
  float openingNearest = std::numeric_limits<float>::quiet_NaN();
  /// The copy holds what was drawn after `opening`.
  bool openingKept = false;
  /// A view still to come this frame may test against the depths left in the frame's surface. Unknown, and so true,
  /// unless the views are drawn together.
  bool depthsReadLater = true;
  /// Frames in a row that drew the same opening.
  int openingStill = 0;
  /// An opening the same for this many frames in a row is kept, and put back after.
  static constexpr int stillFramesToKeep = 10;
  /// Which of the last frames drew an opening other than the frame before, or none: bit 0 for the last frame. A wall
  /// that takes a new face now and then, as one does for each block broken, is kept from the frame it changes, since
  /// it will most likely stay for the frames after; one that changes in more frames than this is drawn anew.
  uint16_t openingChanges = 0xffff;
  static constexpr int fewChanges = 4;
  /// Changes are few enough lately to keep each new opening at once.
  bool ChangesFew() const { return std::popcount(openingChanges) <= fewChanges; }
  /// This frame keeps the opening it draws anew.
  bool keeping = false;
  /// A camera of this frame has drawn into the frame's surface.
  bool surfaceDrawn = false;
  /// A camera of this frame was the first to fill it.
  bool openingDrawn = false;
  /// The frame's surface has been cleared, or filled by a camera that clears it all. Left until a camera draws, so
  /// that a first camera that fills it spares the software renderer a clear of every pixel.
  bool surfaceCleared = false;

  /// Clears the frame's surface to black unless that is done.
  void ClearSurfaceOnce() {
    if (surfaceCleared) return;
    UseSurface(Surface(), windowSize);
    Clear(true, Color::Black, true);
    surfaceCleared = true;
  }
};

namespace {

/// Meshes up to this size are gathered into one draw with their neighbours; bigger ones are drawn from the card's copy.
constexpr size_t batchedMeshVertices = 300;

/// Puts in `items` what the camera sees of the list, in drawing order.
void InDrawOrder(const Camera& camera, const DrawList& list, std::vector<Item>& items) {
  items.clear();
  items.reserve(list.meshes.size() + list.sprites.size() + list.lines.size() + list.particles.size());
  auto add = [&](const auto& entries, Kind kind) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (camera.SeesLayer(entries[i].layer)) items.push_back({entries[i].order, kind, i});
    }
  };
  add(list.meshes, Kind::Mesh);
  add(list.sprites, Kind::Sprite);
  add(list.lines, Kind::Line);
  add(list.particles, Kind::Particles);
  // Kinds and indices break ties, so the order is total and equal orders keep the order they were added in.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.order, a.kind, a.index) < std::tie(b.order, b.kind, b.index);
  });
}

PixelRect ToPixels(const Rect& area) {
  const int x = ToInt(RoundAway(area.x)), y = ToInt(RoundAway(area.y));
  return {x, y, ToInt(RoundAway(area.x + area.width)) - x, ToInt(RoundAway(area.y + area.height)) - y};
}

/// Whether anything the camera sees of the list is opaque, and so leaves its depth behind.
bool WritesDepth(const Camera& camera, const DrawList& list) {
  auto opaque = [](const MaterialPtr& material) { return material && material->Shader().blend == Blend::Opaque; };
  for (const auto& entry : list.meshes) {
    if (camera.SeesLayer(entry.layer) && opaque(entry.material)) return true;
  }
  for (const auto& entry : list.sprites) {
    if (camera.SeesLayer(entry.layer) && opaque(entry.material)) return true;
  }
  for (const auto& entry : list.lines) {
    if (camera.SeesLayer(entry.layer) && opaque(entry.material)) return true;
  }
  for (const auto& entry : list.particles) {
    if (camera.SeesLayer(entry.layer) && opaque(entry.material)) return true;
  }
  return false;
}

/// Whether drawing the item would leave the picture as it was.
bool ShowsNothing(const Item& item, const DrawList& list) {
  const MaterialPtr* material = nullptr;
  if (item.kind == Kind::Mesh) material = &list.meshes[item.index].material;
  if (item.kind == Kind::Sprite) material = &list.sprites[item.index].material;
  return material && *material && (*material)->ShowsNothing();
}

/// The depths, from -1 at the near plane to 1 at the far, that what is seen of boxes and flat shapes through `clip`
/// reaches. A shape that reaches behind the eye is cut off by the near plane, and may then come as near as that:
/// nothing bounds the nearest. What is seen of it reaches no farther than its farthest corner in front of the eye,
/// since a camera's depths grow with the distance along its view and a box's farthest point is one of its corners: a
/// cube of rubble flying past the camera still lies before the wall.
struct DepthRange {
  float nearest = std::numeric_limits<float>::infinity();
  float farthest = -std::numeric_limits<float>::infinity();

  void Add(const Mat4& clip, Vec3 point) {
    const Vec4 at = clip * Vec4(point, 1);
    if (!(at.w > 1e-6f)) {
      nearest = -std::numeric_limits<float>::infinity();
      return;
    }
    const float depth = at.z / at.w;
    nearest = std::min(nearest, depth);
    farthest = std::max(farthest, depth);
  }

  void AddBox(const Mat4& clip, Vec3 low, Vec3 high) {
    for (int corner = 0; corner < 8; ++corner) {
      Add(clip, {corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z});
    }
  }

  void AddMesh(const Mat4& viewProjection, const DrawList::MeshEntry& entry) {
    if (const auto bounds = entry.mesh->Bounds()) AddBox(viewProjection * entry.matrix, bounds->first, bounds->second);
  }
};

/// Whether the mesh lies wholly outside what the camera sees: all of its bounds beyond one side of the view, the near
/// and far planes counted, where it leaves no pixel. The view is cut out of clip space by planes, and a box is the
/// hull of its corners there as anywhere.
bool OutsideView(const Mat4& viewProjection, const DrawList::MeshEntry& entry) {
  const auto bounds = entry.mesh->Bounds();
  if (!bounds) return false;
  const Mat4 clip = viewProjection * entry.matrix;
  // Bit 2k for past the low side of axis k, 2k + 1 for past its high side; what every corner has in common.
  unsigned common = 0x3f;
  for (int corner = 0; corner < 8 && common != 0; ++corner) {
    const Vec3 point{corner & 1 ? bounds->second.x : bounds->first.x, corner & 2 ? bounds->second.y : bounds->first.y,
                     corner & 4 ? bounds->second.z : bounds->first.z};
    const Vec4 at = clip * Vec4(point, 1);
    unsigned sides = 0;
    for (int axis = 0; axis < 3; ++axis) {
      if (at[axis] < -at.w) sides |= 1u << (2 * axis);
      if (at[axis] > at.w) sides |= 2u << (2 * axis);
    }
    common &= sides;
  }
  return common != 0;
}

bool IsBatchable(const DrawList::MeshEntry& entry) {
  return entry.mesh && entry.material && entry.mesh->Positions().size() <= batchedMeshVertices &&
         !entry.mesh->Problem();
}

/// How many items at the start of the list are drawn as one batch of meshes kept on the card; 0 when the first is
/// not.
size_t OpeningBatch(const std::vector<Item>& items, const DrawList& list) {
  if (items.empty() || items[0].kind != Kind::Mesh) return 0;
  const auto& first = list.meshes[items[0].index];
  if (!IsBatchable(first)) return 0;
  size_t count = 1;
  while (count < items.size() && items[count].kind == Kind::Mesh && IsBatchable(list.meshes[items[count].index]) &&
         list.meshes[items[count].index].material == first.material) {
    ++count;
  }
  return count > 1 ? count : 0;
}

std::array<Vec2, 4> SpriteUvs(const DrawList::SpriteEntry& entry) {
  Vec2 size(1);
  if (entry.sprite.texture)
    size = Vec2(entry.sprite.texture->Pixels().Width(), entry.sprite.texture->Pixels().Height());
  const PixelRect& area = entry.sprite.area;
  // The picture's rows go down from its top; uvs go up from the bottom.
  Vec2 low(area.x / size.x, 1 - (area.y + area.height) / size.y);
  Vec2 high((area.x + area.width) / size.x, 1 - area.y / size.y);
  if (entry.flipX) std::swap(low.x, high.x);
  if (entry.flipY) std::swap(low.y, high.y);
  return {{{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}}};
}

/// The size a sprite is drawn at: for pixel art facing a camera that looks straight along z, the nearest to its own
/// at which each of the art's pixels covers a whole number of screen pixels where it stands (`WholePixelScale`), so
/// that no column of a creature comes out wider than the next. A picture sampled smoothly, or stretched unevenly, as
/// a squash does for a moment, keeps its size.
Vec2 ShownSize(const DrawList::SpriteEntry& entry, const Camera& camera, float viewportHeight) {
  constexpr float sameStretch = 0.02f;
  const Sprite& sprite = entry.sprite;
  if (!sprite.texture || sprite.texture->filter != Texture::Filter::Nearest || sprite.area.width <= 0 ||
      sprite.area.height <= 0 || viewportHeight <= 0) {
    return entry.size;
  }
  const Vec3 forward = camera.rotation * Vec3(0, 0, 1);
  if (std::abs(std::abs(forward.z) - 1) > 1e-4f) return entry.size;
  float unitsHigh = 2 * camera.orthographicSize;
  if (camera.projection == Camera::Projection::Perspective) {
    const float distance = glm::dot(entry.position - camera.position, forward);
    if (distance <= 0) return entry.size;
    unitsHigh = 2 * distance * std::tan(glm::radians(camera.fieldOfView) / 2);
  }
  if (unitsHigh <= 0) return entry.size;
  const Vec2 art = Vec2(sprite.area.width, sprite.area.height) / static_cast<float>(sprite.texelsPerPixel);
  const Vec2 stretch = glm::abs(entry.size) * (viewportHeight / unitsHigh) / art;
  const float scale = std::min(stretch.x, stretch.y);
  if (scale <= 0 || std::abs(stretch.x - stretch.y) > sameStretch * scale) return entry.size;
  const float whole = WholePixelScale(scale);
  return whole < 1 ? entry.size : entry.size * (whole / scale);
}

std::array<Vec3, 4> SpriteCorners(const DrawList::SpriteEntry& entry, Vec2 size) {
  const Vec2 low = -entry.pivot * size;
  const Vec2 high = low + size;
  const float angle = glm::radians(entry.rotation);
  const float c = std::cos(angle), s = std::sin(angle);
  auto place = [&](Vec2 p) { return entry.position + Vec3(p.x * c - p.y * s, p.x * s + p.y * c, 0); };
  return {place(low), place({high.x, low.y}), place(high), place({low.x, high.y})};
}

void AddLine(const Camera& camera, const DrawList::LineEntry& line, Batch& batch) {
  const Pixel color = line.color.ToPixel();
  const Vec3 forward = camera.rotation * Vec3(0, 0, 1);
  // Along the strip the texture repeats once every width of length.
  const float unit = std::max(line.width, 1e-4f);
  float along = 0;
  for (size_t p = 1; p < line.points.size(); ++p) {
    const Vec3 from = line.points[p - 1], to = line.points[p];
    const float start = along / unit;
    along += glm::length(to - from);
    const float end = along / unit;
    const Vec3 toCamera =
        camera.projection == Camera::Projection::Perspective ? camera.position - (from + to) / 2.0f : -forward;
    Vec3 side = glm::cross(to - from, toCamera);
    if (glm::length(side) < 1e-8f) continue;
    side = glm::normalize(side) * (line.width / 2);
    batch.Quad({from - side, from + side, to + side, to - side}, {{{start, 0}, {start, 1}, {end, 1}, {end, 0}}}, color,
               -forward);
  }
}

void AddParticles(const Camera& camera, const ParticleSystem& system, Batch& batch) {
  const ParticleSettings& settings = system.settings;
  const bool local = settings.space == ParticleSettings::Space::Local;
  const glm::mat3 emitterTurn = local ? glm::mat3(system.Transform()) : glm::mat3(1);
  if (settings.shape == ParticleSettings::Shape::Mesh) {
    if (!settings.mesh || settings.mesh->Problem()) return;
    for (const Particle& particle : system.Particles()) {
      const Mat4 placement = glm::translate(Mat4(1), system.WorldPosition(particle)) * Mat4(emitterTurn) *
                             glm::mat4_cast(glm::angleAxis(glm::radians(particle.rotation), particle.axis)) *
                             glm::scale(Mat4(1), Vec3(system.SizeOf(particle)));
      batch.Mesh(*settings.mesh, placement, -1, system.ColorOf(particle));
    }
    return;
  }
  const Vec3 right = camera.rotation * Vec3(1, 0, 0), up = camera.rotation * Vec3(0, 1, 0);
  const Vec3 facing = camera.rotation * Vec3(0, 0, -1);
  for (const Particle& particle : system.Particles()) {
    const Vec3 centre = system.WorldPosition(particle);
    const float half = system.SizeOf(particle) / 2;
    const float angle = glm::radians(particle.rotation);
    const Vec3 along = (right * std::cos(angle) + up * std::sin(angle)) * half;
    const Vec3 across = (up * std::cos(angle) - right * std::sin(angle)) * half;
    batch.Quad({centre - along - across, centre + along - across, centre + along + across, centre - along + across},
               {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, system.ColorOf(particle).ToPixel(), facing);
  }
}

/// Whether everything from `from` on in the list lies nearer than `depth` wherever it is drawn, so that no depth left
/// behind at `depth` or beyond could hide any of it.
bool AllNearerThan(float depth, const Camera& camera, const DrawList& list, const std::vector<Item>& items, size_t from,
                   const Mat4& viewProjection, float viewportHeight) {
  DepthRange range;
  for (size_t i = from; i < items.size() && range.farthest < depth; ++i) {
    const Item& item = items[i];
    if (ShowsNothing(item, list)) continue;
    switch (item.kind) {
      case Kind::Mesh: {
        const auto& entry = list.meshes[item.index];
        if (entry.mesh && entry.material) range.AddMesh(viewProjection, entry);
        break;
      }
      case Kind::Sprite: {
        const auto& entry = list.sprites[item.index];
        for (const Vec3& corner : SpriteCorners(entry, ShownSize(entry, camera, viewportHeight))) {
          range.Add(viewProjection, corner);
        }
        break;
      }
      case Kind::Line: {
        const auto& entry = list.lines[item.index];
        const Vec3 reach(entry.width / 2);
        for (const Vec3& point : entry.points) range.AddBox(viewProjection, point - reach, point + reach);
        break;
      }
      case Kind::Particles: {
        const auto& entry = list.particles[item.index];
        if (!entry.system || !entry.material || entry.system->Count() == 0) break;
        const ParticleSystem& system = *entry.system;
        // A particle's square turns about its centre, so its corners stay within half its diagonal. A mesh particle
        // turns its mesh about its own origin, so its points stay as far from the centre as the mesh's farthest
        // point, scaled by the particle's size and by the most the emitter's turn can stretch it.
        float farthest = 0.7072f;
        if (system.settings.shape == ParticleSettings::Shape::Mesh) {
          if (!system.settings.mesh) break;
          float reach = 0;
          for (const Vec3& point : system.settings.mesh->Positions()) reach = std::max(reach, glm::length(point));
          float stretch = 1;
          if (system.settings.space == ParticleSettings::Space::Local) {
            const glm::mat3 turn(system.Transform());
            stretch = std::sqrt(glm::dot(turn[0], turn[0]) + glm::dot(turn[1], turn[1]) + glm::dot(turn[2], turn[2]));
          }
          farthest = reach * stretch;
        }
        for (const Particle& particle : system.Particles()) {
          const Vec3 centre = system.WorldPosition(particle);
          const Vec3 reach(system.SizeOf(particle) * farthest);
          range.AddBox(viewProjection, centre - reach, centre + reach);
        }
        break;
      }
    }
  }
  return range.farthest < depth;
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::SetRenderScale(float scale, Texture::Filter upscale) {
  renderScale = std::isnan(scale) ? 1 : std::clamp(scale, 0.01f, 1.0f);
  upscaleFilter = upscale;
}

void Renderer::BeginFrame(Vec2i drawableSize) {
  if (!device) device = std::make_unique<Device>(stats);
  stats = {};
  device->keptUsed = 0;
  device->picturesUsed = 0;
  // A frame that no camera filled breaks the run of still openings.
  if (!device->openingDrawn) {
    device->openingStill = 0;
    device->openingChanges |= 1;
  }
  device->keeping = device->openingStill >= Device::stillFramesToKeep || device->ChangesFew();
  device->openingChanges = static_cast<uint16_t>(device->openingChanges << 1);
  device->surfaceDrawn = false;
  device->openingDrawn = false;
  device->surfaceCleared = false;
  device->Collect();
  device->windowSize = glm::max(drawableSize, Vec2i(1));
  device->frameSize = device->windowSize;
  if (renderScale < 1) {
    device->frameSize = glm::max(Vec2i(glm::round(Vec2(device->windowSize) * renderScale)), Vec2i(1));
  }
  device->throughFrame = renderScale < 1;
  if (device->throughFrame) {
    if (!device->frame || device->frame->Size() != device->frameSize) {
      device->frame = std::make_shared<RenderTarget>(device->frameSize, Texture::Filter::Nearest);
      device->openingKept = false;
    }
  } else if (device->frame) {
    // A copy out of the frame does not fit the window.
    device->frame.reset();
    device->openingKept = false;
    device->ForgetCopy();
  }
}

void Renderer::Draw(std::span<const View> views) {
  std::vector<size_t> ordered;
  for (size_t v = 0; v < views.size(); ++v) {
    if (views[v].camera && views[v].list) ordered.push_back(v);
  }
  auto key = [&](size_t v) { return std::tuple(views[v].camera->target == nullptr, views[v].camera->depth, v); };
  std::sort(ordered.begin(), ordered.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
  // A camera that clears nothing draws over what the cameras before it left, depths included.
  std::vector<bool> readsDepths(ordered.size() + 1, false);
  for (size_t o = ordered.size(); o-- > 0;) {
    const View& view = views[ordered[o]];
    const bool reads = !view.camera->target && view.camera->clear == Camera::Clear::Nothing &&
                       (!view.list->meshes.empty() || !view.list->sprites.empty() || !view.list->lines.empty() ||
                        !view.list->particles.empty());
    readsDepths[o] = readsDepths[o + 1] || reads;
  }
  for (size_t o = 0; o < ordered.size(); ++o) {
    if (device) device->depthsReadLater = readsDepths[o + 1];
    Draw(*views[ordered[o]].camera, *views[ordered[o]].list);
  }
  if (device) device->depthsReadLater = true;
}

void Renderer::Draw(const Camera& camera, const DrawList& list) {
  if (!device) throw std::logic_error("Draw comes between BeginFrame and EndFrame");
  ++stats.cameras;
  const RenderTarget* surface = camera.target ? camera.target.get() : device->Surface();
  const Vec2i surfaceSize = camera.target ? camera.target->Size() : device->frameSize;
  const PixelRect area = ToPixels(camera.PixelViewport(Vec2(surfaceSize)));
  if (area.width <= 0 || area.height <= 0) return;

  std::vector<const Material*> filters;
  for (const MaterialPtr& filter : camera.filters) {
    if (!filter) continue;
    if (filter->Shader().isFilter) {
      filters.push_back(filter.get());
    } else {
      Log::Error("a camera filter uses \"{}\", which is no filter", filter->ShaderName());
    }
  }

  const bool fillsSurface = !camera.target && filters.empty() && camera.clear == Camera::Clear::ColorAndDepth &&
                            area == PixelRect{0, 0, surfaceSize.x, surfaceSize.y};
  if (fillsSurface) {
    device->surfaceCleared = true;
  } else if (!camera.target) {
    device->ClearSurfaceOnce();
  }

  const RenderTarget* drawInto = surface;
  PixelRect drawArea = area;
  if (!filters.empty()) {
    const Vec2i size(area.width, area.height);
    for (auto& image : device->scratch) {
      if (!image || image->Size() != size) image = std::make_shared<RenderTarget>(size);
    }
    drawInto = device->scratch[0].get();
    drawArea = {0, 0, size.x, size.y};
    // What lies under a camera that does not clear its colour must reach its filters too.
    if (camera.clear != Camera::Clear::ColorAndDepth) {
      device->Copy(surface, area, drawInto, drawArea, Texture::Filter::Nearest);
    }
  }

  device->UseSurface(drawInto, device->windowSize);
  device->SetViewport(drawArea);
  device->drawingInto = drawInto;
  device->drawingSize = drawInto ? drawInto->Size() : device->windowSize;
  device->drawingArea = drawArea;
  const Mat4 viewProjection = camera.ProjectionMatrix(camera.Aspect(Vec2(surfaceSize))) * camera.View();
  std::vector<Item>& items = device->items;
  InDrawOrder(camera, list, items);

  // The first camera to fill the whole frame may put back what it drew first last frame.
  const Vec2i frameSize = device->frameSize;
  const bool fillsFrame = !device->surfaceDrawn && fillsSurface;
  const size_t openingCount = fillsFrame ? OpeningBatch(items, list) : 0;
  Device::Opening& opening = device->candidate;
  opening.material.reset();
  opening.textures.clear();
  opening.meshes.clear();
  bool keepable = openingCount > 0;
  if (keepable) {
    const MaterialPtr& material = list.meshes[items[0].index].material;
    opening.size = frameSize;
    opening.area = area;
    opening.clearColor = camera.clearColor;
    opening.viewProjection = viewProjection;
    opening.lighting = list.lighting;
    opening.material = material;
    opening.materialRevision = material->Revision();
    // What a camera draws into a target may change in any frame.
    if (!MaterialTextures(*material, opening.textures)) keepable = false;
    for (size_t j = 0; j < openingCount; ++j) {
      const auto& entry = list.meshes[items[j].index];
      opening.meshes.push_back({entry.mesh, entry.mesh->Revision(), entry.matrix, entry.submesh});
    }
  }
  const float height = static_cast<float>(area.height);
  // Whether all that follows the opening lies nearer than its nearest point, which is worked out once while it stays
  // the same: then its depths hide nothing and need not come back with it.
  auto allNearer = [&] {
    if (std::isnan(device->openingNearest)) {
      DepthRange range;
      for (size_t j = 0; j < openingCount; ++j) range.AddMesh(viewProjection, list.meshes[items[j].index]);
      device->openingNearest = range.nearest;
    }
    return AllNearerThan(device->openingNearest, camera, list, items, openingCount, viewProjection, height);
  };
  const bool canBringBack = keepable && device->openingKept && opening == device->opening;
  // The kept depths matter only to what could lie behind the opening somewhere; when everything after it lies
  // nearer, a cleared depth buffer hides nothing that the opening's would not, and the copy of the depths is spared.
  bool keptDepths = true;
  if (canBringBack && !device->depthsReadLater) {
    keptDepths = !allNearer();
  }
  // Over a depth buffer just cleared, a pass that writes no depth has nothing to test against: a screen of blended
  // panels and text then spares the software renderer a read of the depth buffer at every pixel it covers.
  const bool testsDepth = camera.clear == Camera::Clear::Nothing || WritesDepth(camera, list);
  // Nor need its depths be cleared, unless a later camera of the window draws over them.
  const bool clearsDepth = camera.clear != Camera::Clear::Nothing &&
                           (testsDepth || camera.target || !filters.empty() || device->depthsReadLater);
  // The window's depths cannot be copied, so the first frame to need the opening's draws them into a picture of their
  // own, and it and the frames after put them back with the colours in one draw rather than drawing its every corner.
  bool windowDepths = false;
  if (canBringBack && !drawInto && keptDepths) {
    windowDepths = device->HasWindowDepths();
    if (!windowDepths && device->BeginWindowDepths(device->windowSize)) {
      const size_t slot = device->keptUsed;
      device->SetDepthTesting(testsDepth);
      device->SetColorWrites(false);
      DrawItems(camera, list, viewProjection, height, 0, openingCount);
      device->SetColorWrites(true);
      device->keptUsed = slot;
      device->UseSurface(drawInto, device->windowSize);
      device->SetViewport(drawArea);
      windowDepths = true;
    }
  }
  // A target takes the depths with the colours; the window takes them with its colours when it has them beside them,
  // and otherwise the colours over its depths cleared.
  const bool broughtBack =
      canBringBack && device->BringBackCopy(drawInto, device->windowSize, drawInto ? keptDepths : windowDepths);
  if (!broughtBack) device->Clear(camera.clear == Camera::Clear::ColorAndDepth, camera.clearColor, clearsDepth);
  device->SetDepthTesting(testsDepth);
  if (broughtBack) {
    ++stats.openingsPutBack;
    if (!drawInto && keptDepths && !windowDepths) {
      // What may lie behind the opening finds its depths, drawn as they were the frame it was kept.
      device->SetColorWrites(false);
      DrawItems(camera, list, viewProjection, height, 0, openingCount);
      device->SetColorWrites(true);
    } else {
      // The opening batch keeps its place among the batches kept on the card.
      ++device->keptUsed;
    }
  } else if (keepable) {
    DrawItems(camera, list, viewProjection, height, 0, openingCount);
    if (opening == device->opening) {
      ++device->openingStill;
    } else {
      device->openingStill = 0;
      device->openingChanges |= 1;
      std::swap(device->opening, opening);
      device->openingNearest = std::numeric_limits<float>::quiet_NaN();
      device->openingKept = false;
      device->ForgetCopy();
    }
    if (device->keeping) device->openingKept = device->KeepCopy(drawInto, device->windowSize);
  } else if (fillsFrame) {
    device->openingStill = 0;
    device->openingChanges |= 1;
  }
  if (fillsFrame) device->openingDrawn = true;
  DrawItems(camera, list, viewProjection, height, broughtBack || keepable ? openingCount : 0);

  for (size_t f = 0; f < filters.size(); ++f) {
    const bool last = f + 1 == filters.size();
    const RenderTarget* from = device->scratch[f % 2].get();
    device->UseSurface(last ? surface : device->scratch[(f + 1) % 2].get(), device->windowSize);
    device->SetViewport(last ? area : drawArea);
    device->UseMaterial(*filters[f], Mat4(1), list.lighting, nullptr, from);
    device->DrawFullView();
  }
  if (surface == device->Surface()) device->surfaceDrawn = true;
}

void Renderer::DrawItems(const Camera& camera, const DrawList& list, const Mat4& viewProjection, float viewportHeight,
                         size_t from, size_t until) {
  const std::vector<Item>& items = device->items;
  const size_t to = std::min(until, items.size());
  Batch& batch = device->batch;
  size_t i = from;
  while (i < to) {
    const Item& item = items[i];
    size_t next = i + 1;
    batch.Clear();
    if (ShowsNothing(item, list)) {
      i = next;
      continue;
    }
    switch (item.kind) {
      case Kind::Mesh: {
        const auto& entry = list.meshes[item.index];
        if (!entry.mesh || !entry.material) break;
        auto joins = [&](size_t j) {
          return items[j].kind == Kind::Mesh && IsBatchable(list.meshes[items[j].index]) &&
                 list.meshes[items[j].index].material == entry.material;
        };
        while (IsBatchable(entry) && next < to && joins(next)) ++next;
        device->UseMaterial(*entry.material, viewProjection, list.lighting);
        if (next == i + 1) {
          if (!DrawFromPicture(entry, viewProjection, list.lighting)) {
            device->SetModel(entry.matrix);
            device->DrawMesh(entry.mesh, entry.submesh);
          }
          break;
        }
        const size_t slot = device->keptUsed++;
        if (device->keptSources.size() <= slot) {
          device->keptSources.resize(slot + 1);
          device->keptCullings.resize(slot + 1);
        }
        std::vector<Device::KeptMesh>& source = device->keptSources[slot];
        Device::KeptCulling& culling = device->keptCullings[slot];
        // A batch that left meshes out for another view may now miss some that have come into this one.
        bool same = source.size() == next - i && (!culling.culled || culling.viewProjection == viewProjection);
        // Closed solids that all turn the same way show only their outsides, and need not have their insides drawn
        // only to be hidden.
        bool closed = true;
        const bool mirrored = glm::determinant(glm::mat3(entry.matrix)) < 0;
        for (size_t j = i; j < next; ++j) {
          const auto& joined = list.meshes[items[j].index];
          closed = closed && joined.mesh->IsClosed() && (glm::determinant(glm::mat3(joined.matrix)) < 0) == mirrored;
          if (!same) continue;
          const Device::KeptMesh& kept = source[j - i];
          same = kept.mesh == joined.mesh && kept.revision == joined.mesh->Revision() && kept.matrix == joined.matrix &&
                 kept.submesh == joined.submesh;
        }
        if (!same) {
          // Rubble flown off the screen, or cubes waiting out of sight to be thrown, cost the software renderer their
          // every corner though they leave no pixel: they are left out of the batch.
          source.clear();
          culling = {false, viewProjection};
          for (size_t j = i; j < next; ++j) {
            const auto& joined = list.meshes[items[j].index];
            source.push_back({joined.mesh, joined.mesh->Revision(), joined.matrix, joined.submesh});
            if (OutsideView(viewProjection, joined)) {
              culling.culled = true;
              continue;
            }
            batch.Mesh(*joined.mesh, joined.matrix, joined.submesh);
          }
        }
        device->DrawKeptBatch(slot, same, batch.vertices, batch.indices, closed, mirrored);
        break;
      }
      case Kind::Sprite: {
        const auto& entry = list.sprites[item.index];
        auto joins = [&](size_t j) {
          if (items[j].kind != Kind::Sprite) return false;
          const auto& other = list.sprites[items[j].index];
          return other.material == entry.material && other.sprite.texture == entry.sprite.texture;
        };
        while (next < to && joins(next)) ++next;
        for (size_t j = i; j < next; ++j) {
          const auto& quad = list.sprites[items[j].index];
          batch.Quad(SpriteCorners(quad, ShownSize(quad, camera, viewportHeight)), SpriteUvs(quad), quad.tint.ToPixel(),
                     Vec3(0, 0, -1));
        }
        const TextureSource texture = entry.sprite.texture;
        device->UseMaterial(entry.material ? *entry.material : device->sprite, viewProjection, list.lighting, &texture);
        device->DrawBatch(batch.vertices, batch.indices);
        break;
      }
      case Kind::Line: {
        const auto& entry = list.lines[item.index];
        while (next < to && items[next].kind == Kind::Line && list.lines[items[next].index].material == entry.material)
          ++next;
        for (size_t j = i; j < next; ++j) AddLine(camera, list.lines[items[j].index], batch);
        device->UseMaterial(entry.material ? *entry.material : device->line, viewProjection, list.lighting);
        device->DrawBatch(batch.vertices, batch.indices);
        break;
      }
      case Kind::Particles: {
        const auto& entry = list.particles[item.index];
        if (!entry.system || !entry.material || entry.system->Count() == 0) break;
        AddParticles(camera, *entry.system, batch);
        device->UseMaterial(*entry.material, viewProjection, list.lighting);
        device->DrawBatch(batch.vertices, batch.indices);
        break;
      }
    }
    i = next;
  }
}

bool Renderer::DrawFromPicture(const DrawList::MeshEntry& entry, const Mat4& viewProjection, const Lighting& lighting) {
  const Material& material = *entry.material;
  if (entry.mesh->Positions().size() <= Device::pictureMeshVertices || material.Shader().blend != Blend::Opaque ||
      material.Shader().isFilter || device->picturesUsed >= Device::mostPictures) {
    return false;
  }
  Device::PictureSource source{.mesh = entry.mesh,
                               .revision = entry.mesh->Revision(),
                               .submesh = entry.submesh,
                               .matrix = entry.matrix,
                               .material = entry.material,
                               .materialRevision = material.Revision(),
                               .viewProjection = viewProjection,
                               .lighting = lighting,
                               .surface = device->drawingInto,
                               .surfaceSize = device->drawingSize,
                               .area = device->drawingArea,
                               .depthTesting = device->DepthTesting()};
  if (!MaterialTextures(material, source.textures)) return false;
  const size_t slot = device->picturesUsed++;
  if (device->keptPictures.size() <= slot) device->keptPictures.resize(slot + 1);
  Device::KeptPicture& kept = device->keptPictures[slot];
  if (!(kept.source == source)) {
    kept = {std::move(source), 0, false};
    return false;
  }
  if (!kept.drawn && ++kept.still < Device::stillFramesToPicture) return false;
  // Only the pixels the mesh can reach are cleared and read back: its bounds as the camera sees them.
  PixelRect reach = kept.source.area;
  if (const auto bounds = entry.mesh->Bounds()) {
    const Mat4 clip = viewProjection * entry.matrix;
    Vec2 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
    bool known = true;
    for (int corner = 0; corner < 8 && known; ++corner) {
      const Vec3 point{corner & 1 ? bounds->second.x : bounds->first.x, corner & 2 ? bounds->second.y : bounds->first.y,
                       corner & 4 ? bounds->second.z : bounds->first.z};
      const Vec4 at = clip * Vec4(point, 1);
      known = at.w > 1e-6f;
      const Vec2 ndc = Vec2(at) / at.w;
      low = glm::min(low, ndc);
      high = glm::max(high, ndc);
    }
    if (known) {
      const PixelRect& area = kept.source.area;
      const auto toPixel = [&](float ndc, int start, int size) { return start + (ndc * 0.5f + 0.5f) * size; };
      const int left = std::max(area.x, static_cast<int>(std::floor(toPixel(low.x, area.x, area.width))) - 1);
      const int bottom = std::max(area.y, static_cast<int>(std::floor(toPixel(low.y, area.y, area.height))) - 1);
      const int right =
          std::min(area.x + area.width, static_cast<int>(std::ceil(toPixel(high.x, area.x, area.width))) + 1);
      const int top =
          std::min(area.y + area.height, static_cast<int>(std::ceil(toPixel(high.y, area.y, area.height))) + 1);
      reach = {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
    }
  }
  if (!kept.drawn) {
    device->BeginPicture(slot, kept.source.surfaceSize, kept.source.area, reach);
    device->SetModel(entry.matrix);
    device->DrawMesh(entry.mesh, entry.submesh);
    device->UseSurface(kept.source.surface, device->windowSize);
    device->SetViewport(kept.source.area);
    kept.drawn = true;
  }
  device->DrawPicture(slot, reach);
  ++stats.picturesPutBack;
  return true;
}

void Renderer::EndFrame() {
  if (!device) return;
  device->ClearSurfaceOnce();
  if (device->throughFrame) {
    const Vec2i from = device->frameSize, to = device->windowSize;
    device->Copy(device->frame.get(), {0, 0, from.x, from.y}, nullptr, {0, 0, to.x, to.y}, upscaleFilter);
  }
}

Bitmap Renderer::Capture() const {
  if (!device) return {};
  return device->Read(nullptr, {0, 0, device->windowSize.x, device->windowSize.y});
}

Bitmap Renderer::Read(const RenderTarget& target) const {
  if (!device) return {};
  return device->Read(&target, {0, 0, target.Size().x, target.Size().y});
}
