#pragma once

#include <span>
#include <string_view>

#include "engine/canvas/CanvasDraw.h"
#include "engine/canvas/Pointer.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/TextLayout.h"

/// The immediate-mode layer: what `OnGUI` hooks draw afresh every frame, in window pixels from the top left, y down.
///
/// Each call draws at the current depth. A lower depth is drawn on top and takes a tap first; at one depth, what is
/// drawn later lies on top. It draws over every canvas, except from `UnderCanvases` down: those depths are drawn
/// before the canvases, so that what floats over the world (the picks of a hit) stays under every panel and popup.
/// Main thread only.
namespace Gui {

/// The first depth drawn under the canvases.
constexpr int UnderCanvases = 1000;

void SetDepth(int depth);
int Depth();

void Label(const Rect& area, std::string_view text, const TextStyle& style, float alpha = 1);
void DrawTexture(const Rect& area, const Sprite& sprite, Color tint = Color::White);
/// A plain rectangle of colour.
void Box(const Rect& area, Color color);
/// An invisible button: true in the frame in which a tap ends inside `area`, unless something drawn over it at a lower
/// depth (or later at the same depth) took the tap. Buttons are told apart by the order they are made in and their
/// area, so one must be made in the same place, in the same order, in two frames running.
bool Button(const Rect& area);
/// The size of `text` on one line, or wrapped in `width`.
Vec2 MeasureText(std::string_view text, const TextStyle& style, float width = Unbounded);

/// Hears this frame's fingers: a release decides which of the last frame's buttons was tapped.
void Hear(std::span<const PointerInput> pointers);
/// Ends this frame's calls and starts the next frame: its buttons answer the next frame's taps. What it drew is turned
/// into quads when first asked for. The frame's draw step, where there is nothing to draw on.
void EndFrame();
/// `EndFrame`, then `DrawList`: the frame's draw step.
const CanvasDrawList& Finish();
/// What the last frame ended drew over the canvases.
const CanvasDrawList& DrawList();
/// What the last frame ended drew under the canvases, from `UnderCanvases` down.
const CanvasDrawList& UnderList();

}  // namespace Gui
