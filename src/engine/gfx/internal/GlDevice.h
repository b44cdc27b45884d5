#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"

struct RenderStats;

/// The layout of every vertex that reaches the card, from meshes and from batches built each frame alike.
struct GpuVertex {
  Vec3 position;
  Vec3 normal{0, 0, -1};
  Vec2 uv;
  Pixel color{255, 255, 255, 255};
};

/// The renderer's hands on GL: programs, the card's copies of textures, meshes and targets, and the draw calls. Only
/// its .cpp file sees GL. A context must be current for all of it, the destructor included.
class GlDevice {
 public:
  explicit GlDevice(RenderStats& stats);
  ~GlDevice();

  /// The graphics card's name as its driver gives it; empty when it gives none.
  static std::string DeviceName();

  /// Lets go of the card's copies of whatever nobody holds any more.
  void Collect();

  /// Null draws to the window, whose size is then `windowSize`.
  void UseSurface(const RenderTarget* target, Vec2i windowSize);
  /// Limits drawing and clearing to this part of the surface, in pixels from its bottom left.
  void SetViewport(PixelRect area);
  void Clear(bool color, Color value, bool depth);

  /// Makes the material's shader current with its properties. `mainTexture`, when given, stands in for the
  /// material's own, and `source` for a filter's image.
  void UseMaterial(const Material& material, const Mat4& viewProjection, const Lighting& lighting,
                   const TextureSource* mainTexture = nullptr, const RenderTarget* source = nullptr);
  void SetModel(const Mat4& model);
  /// Off while nothing drawn can be hidden by what is already in the depth buffer; materials set it from then on.
  void SetDepthTesting(bool on) { depthTesting = on; }
  bool DepthTesting() const { return depthTesting; }
  /// Off, draws change nothing but depths. Clears and copies turn it on again.
  void SetColorWrites(bool on);
  /// The sub-mesh, or all of them when it is -1. A mesh with a problem is logged once and skipped.
  void DrawMesh(const std::shared_ptr<Mesh>& mesh, int submesh);
  void DrawBatch(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices);
  /// A batch kept on the card in place `slot` from frame to frame: stores `vertices` and `indices` there first unless
  /// `reuse`, when what the place holds is drawn again as it was. A batch of `closed` meshes draws only the faces
  /// turned towards the viewer, as a closed mesh drawn alone does; `mirrored` when their matrices turned them inside
  /// out.
  void DrawKeptBatch(size_t slot, bool reuse, std::span<const GpuVertex> vertices, std::span<const uint32_t> indices,
                     bool closed = false, bool mirrored = false);
  /// One triangle over the whole viewport, for filters.
  void DrawFullView();

  /// Copies the area of one surface onto another, scaling to fit. Between two targets of the same size the driver
  /// copies the memory as it stands; a copy of the same size out of a target into the window, whose format is the
  /// window's own, is drawn, which the software renderer shares out among its threads.
  void Copy(const RenderTarget* from, PixelRect fromArea, const RenderTarget* to, PixelRect toArea,
            Texture::Filter filter);
  /// Top row first.
  Bitmap Read(const RenderTarget* from, PixelRect area);

  /// Keeps a copy of a target's colours and depths, or of the window's colours (null) of `windowSize`, for
  /// `BringBackCopy`; false when it cannot be made, and then ever after. Drawing goes on into the same surface.
  bool KeepCopy(const RenderTarget* target, Vec2i windowSize);
  /// Puts back into a target of the same size, or the window (null) of `windowSize`, what `KeepCopy` kept; false when
  /// there is nothing to put back. Without `depths` only the colours come back, and the surface's depths are cleared;
  /// the window takes depths only once `BeginWindowDepths` has drawn them, and then with its colours in one draw.
  bool BringBackCopy(const RenderTarget* target, Vec2i windowSize, bool depths = true);
  /// Draws from now on into the depths kept beside the copy of the window's colours, of `windowSize`, cleared to the
  /// farthest: what was drawn before the copy, drawn there again with colour writes off, leaves the depths that
  /// `BringBackCopy` puts back with the colours. False when there is no copy of the window's colours to go with them,
  /// or they cannot be kept; drawing then goes on into the window.
  bool BeginWindowDepths(Vec2i windowSize);
  /// Whether the copy of the window's colours has its depths beside it.
  bool HasWindowDepths() const { return copyValid && windowDepthsValid; }
  /// Lets go of what was kept.
  void ForgetCopy() { copyValid = windowDepthsValid = false; }

  /// Draws from now on into picture `slot`, of a surface of `surfaceSize`, limited to `area`: cleared to nothing and
  /// to the farthest depth within `reach`, to take one mesh that stays within it drawn just as it would be into that
  /// surface.
  void BeginPicture(size_t slot, Vec2i surfaceSize, PixelRect area, PixelRect reach);
  /// Puts the pixels of picture `slot` that were drawn into the bound surface, with their depths, within `area`: what
  /// drawing its mesh again would leave there. Depth testing and colour writes are as the last material left them.
  void DrawPicture(size_t slot, PixelRect area);

 private:
  struct Program;
  struct TextureEntry;
  struct MeshEntry;
  struct TargetEntry;

  /// `plain`: the shader's form without its texture (`PlainSourceName`), for a white one.
  Program& ProgramFor(const ShaderInfo& shader, bool plain = false);
  uint32_t TextureFor(const TextureSource& source);
  TargetEntry& TargetFor(const RenderTarget& target);
  MeshEntry* MeshFor(const std::shared_ptr<Mesh>& mesh);
  void CountDraw(size_t indices);
  /// Draws the texels of `fromArea` of a texture of `textureSize` one for one into `toArea` of the bound surface.
  void CopyByDrawing(uint32_t texture, PixelRect fromArea, PixelRect toArea, Vec2i textureSize);

  RenderStats& stats;
  std::unordered_map<std::string_view, std::unique_ptr<Program>> programs, plainPrograms;
  std::unordered_map<const Texture*, std::unique_ptr<TextureEntry>> textures;
  std::unordered_map<const Mesh*, std::unique_ptr<MeshEntry>> meshes;
  std::unordered_map<const RenderTarget*, std::unique_ptr<TargetEntry>> targets;
  Program* current = nullptr;
  /// The last model matrix turns the inside out, so a closed mesh's outside winds the other way.
  bool mirrored = false;
  bool depthTesting = true;
  uint32_t white = 0;
  uint32_t batchArray = 0, batchVertices = 0, batchIndices = 0;
  struct KeptBatch {
    uint32_t array = 0, vertices = 0, indices = 0;
    size_t count = 0;
  };
  std::vector<KeptBatch> keptBatches;
  uint32_t emptyArray = 0;
  uint32_t copyProgram = 0;
  int copyArea = -1;
  uint32_t copySampler = 0;
  /// The copy: a framebuffer with a colour texture and a depth buffer, in the formats of a target's own.
  uint32_t copyFramebuffer = 0, copyColor = 0, copyDepth = 0;
  Vec2i copySize{0};
  bool copyHasDepth = false;
  bool copyValid = false;
  bool canCopy = true;
  /// The depths of the window's copy, in a texture of their own, and what puts both back in one draw.
  uint32_t windowDepthFramebuffer = 0, windowDepths = 0;
  Vec2i windowDepthSize{0};
  bool windowDepthsValid = false;
  bool canKeepWindowDepths = true;
  uint32_t copyWithDepthsProgram = 0;
  /// Pictures of single meshes, with their colours and depths in textures the size of the surface drawn into.
  struct Picture {
    uint32_t framebuffer = 0, color = 0, depth = 0;
    Vec2i size{0};
  };
  std::vector<Picture> pictures;
  uint32_t pictureProgram = 0;
};
