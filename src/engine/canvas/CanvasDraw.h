#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"

struct LocalQuad;
class RenderTarget;

/// One textured quadrilateral ready to draw, in screen pixels from the bottom left, y up.
struct CanvasQuad {
  /// Bottom left, top left, top right, bottom right.
  std::array<Vec2, 4> corners;
  /// In 0..1 of the texture, y-down like its pixels.
  std::array<Vec2, 4> uvs;
  /// None for plain colour.
  TexturePtr texture;
  Color color;
  /// Texels to a side of one of the picture's own pixels, which are shown at a whole number of screen pixels.
  int texelsPerPixel = 1;
  /// Quads are drawn in the order of this key: their place in the list.
  int64_t sortKey = 0;
  /// What a camera drew, shown in place of `texture` when set.
  std::shared_ptr<RenderTarget> target;
};

/// A graphic's quads as the last frame drew them, turned to screen and cut to their clip, with what they were made
/// from: while none of that changes, they are drawn again as they stand rather than built anew.
struct KeptQuads {
  bool valid = false;
  /// The graphic's `Look`, its rectangle, and where the walk placed it.
  uint64_t look = 0;
  Rect local;
  Mat4 toScreen{1};
  float alpha = 1;
  Rect clip;
  std::vector<CanvasQuad> quads;
  Rect bounds;
  /// The first `plain` quads show plain colour in place of white texels, within `plainBounds`; the rest lie in
  /// `bounds`.
  size_t plain = 0;
  Rect plainBounds;
  /// The textures whose white texels those quads stand for, with their revisions then.
  std::vector<std::pair<TexturePtr, int>> whiteFrom;
  /// `Texture::Resizes` when they were made: a texture grown since may be one that their coordinates are in 0..1 of.
  uint64_t resizes = 0;
  /// Where the batcher's last `Finish` put them: which of its frame's items the rest were, and where their quads start
  /// in the list it made, and the same of the plain ones. `SIZE_MAX` while they are in none.
  size_t item = SIZE_MAX;
  size_t listFirst = 0;
  size_t plainItem = SIZE_MAX;
  size_t plainListFirst = 0;

  bool Holds(uint64_t look, const Rect& local, const Mat4& toScreen, float alpha, const Rect& clip) const {
    if (!valid || this->look != look || this->local != local || this->toScreen != toScreen || this->alpha != alpha ||
        this->clip != clip || resizes != Texture::Resizes()) {
      return false;
    }
    for (const auto& [texture, revision] : whiteFrom) {
      if (texture->Revision() != revision) return false;
    }
    return true;
  }
};

/// A run of quads with one texture, drawn in one call.
struct CanvasBatch {
  TexturePtr texture;
  std::shared_ptr<RenderTarget> target;
  size_t first = 0;
  size_t count = 0;
};

/// What the canvases draw in a frame: quads in drawing order, cut to their clips, and the runs they are drawn in.
///
/// Graphics keep their stacking, but a graphic that overlaps nothing of another texture drawn before it moves
/// forward to join earlier quads of its own texture, so a screen of rows (panel, icon, text) costs a few batches and
/// not a few a row. That holds across canvases too: the bars and panels of several canvases over the wall, which
/// lie side by side, take one batch a texture rather than one a texture a canvas, and each batch is a draw call that
/// the software renderer pays for on the game's thread.
struct CanvasDrawList {
  std::vector<CanvasQuad> quads;
  std::vector<CanvasBatch> batches;
  /// Goes up each time the list is made anew, so that a list that stands as it was can be told from one made again.
  uint64_t version = 0;
  /// When not 0, the list is what it was at that version but for the quads from `changedFirst` up to `changedUntil`,
  /// which stand where they stood with the same textures: its batches elsewhere hold what they held.
  uint64_t changedFrom = 0;
  size_t changedFirst = 0, changedUntil = 0;

  void Clear() {
    quads.clear();
    batches.clear();
    changedFrom = 0;
  }
};

/// Sorts graphics' quads into batches. Each graphic is added in drawing order, the canvases' one after another.
class CanvasBatcher {
 public:
  /// Adds one graphic's quads, turned to screen by `toScreen`, faded by `alpha`, and cut to `clip`. Their textures are
  /// taken from them, which the caller's next build puts back.
  void Add(std::vector<LocalQuad>& quads, const Mat4& toScreen, float alpha, const Rect& clip);
  /// Turns a graphic's quads to screen and puts its plain ones first as `Add` does, into `keep` rather than into the
  /// frame, for `AddKept` or `Change`.
  void Keep(std::vector<LocalQuad>& quads, const Mat4& toScreen, float alpha, const Rect& clip, KeptQuads& keep);
  /// Adds a graphic's quads as `Keep` kept them, its plain ones and the rest each as an item of their own.
  void AddKept(KeptQuads& kept);
  /// Sorts and batches all that was added. The batcher is then empty, its room kept for the next frame's quads.
  void Finish(CanvasDrawList& list);
  /// Puts the quads of graphics that `Keep` turned anew into `list`, as the last `Finish` made it from the same
  /// graphics in the same order, in place of what they drew there; false, leaving the list as it was, unless that
  /// comes to the list that a `Finish` of them all would make: each part of each (its plain quads, its rest) as many
  /// quads as before with the same textures, and every graphic stacked as it was.
  bool Change(CanvasDrawList& list, std::span<KeptQuads* const> changed);

 private:
  struct Item {
    size_t first = 0, count = 0;
    Rect bounds;
    /// The texture or target, which quads must share to be drawn together.
    const void* texture = nullptr;
    int depth = 0;
    /// What a graphic that keeps its quads keeps them in; null for one built every frame.
    KeptQuads* kept = nullptr;
    /// Whether these are the graphic's plain quads, filed ahead of its rest.
    bool plain = false;
  };

  /// Files `count` quads of the frame from `first` on, within `bounds`, as one item: a kept graphic's plain part or its
  /// rest, or a part of one built this frame when `kept` is null.
  void File(size_t first, size_t count, const Rect& bounds, KeptQuads* kept, bool plain);
  /// Of one graphic's quads in `quads` from `first` on, puts those that show only white texels, and overlap none of
  /// the others, ahead of the rest as plain colour; how many there are. Notes the textures they stood for in `keep`.
  size_t PutWhiteFirst(std::vector<CanvasQuad>& quads, size_t first, KeptQuads* keep);
  /// The depth of an item among `earlier` ones: on what it overlaps of another texture, or with what of its own.
  static int DepthAmong(std::span<const Item> earlier, const Item& item);

  std::vector<CanvasQuad> pending;
  /// Of the graphic being filed: which of its quads show only white, and the others while those move ahead.
  std::vector<bool> white;
  std::vector<CanvasQuad> rest;
  std::vector<Item> items;
  std::vector<size_t> order;
  /// The items of the last `Finish`, in the order they were added, for `Change`.
  std::vector<Item> finished;
  std::vector<int> depths;
};

/// Cuts an axis-aligned quad to `clip`, with its texture coordinates; false when nothing is left. A turned quad is
/// kept whole unless it lies entirely outside.
bool ClipQuad(CanvasQuad& quad, const Rect& clip);
