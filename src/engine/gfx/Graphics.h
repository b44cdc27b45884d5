#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "engine/core/Bitmap.h"
#include "engine/core/Callback.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Renderer.h"

/// Draws the scene. In the frame's draw phase it gathers every active and enabled renderer component into the draw
/// list of each camera that sees its layer, adds the overlays (the interface) on top, and draws all of it into the GL
/// context it is attached to. Without a context it draws nothing, and gathers the cameras' lists only when `Views`
/// asks for them, so that scenes run fast and can still be checked anywhere. Main thread only.
///
/// Whoever makes the context attaches it: the window's host when its window opens, a tool that draws offscreen for as
/// long as it needs pictures. The size drawn is `Input::ScreenSize()`.
namespace Graphics {

/// Draws into the GL context current on this thread from now on, until `Detach`.
void Attach();
/// Lets go of everything that lives on the graphics card. Call while the context is still current.
void Detach();
bool IsAttached();
/// The name of the graphics card drawn on, as its driver gives it; empty before the first attach.
std::string DeviceName();

/// What an overlay fills: the whole screen in pixels, from its bottom left, y up, z towards the viewer negative.
/// It draws after every camera, over what they drew, without clearing.
Camera OverlayCamera();
/// Adds `fill` to the overlays, which are filled and drawn each frame from the lowest `order` up, each into a fresh
/// list of its own; equal orders in the order added. `fill` is dropped once its owner is gone.
void AddOverlay(int order, Callback<DrawList&> fill);
/// Removes an overlay added with an equal callback.
void RemoveOverlay(const Callback<DrawList&>& fill);

/// Each camera of the last draw with what it drew, in drawing order, the overlays last. Valid until the next draw.
/// Without a context the cameras' lists are gathered at the first call after a draw, from the scene as it is then.
std::span<const View> Views();

/// Whether the last frame drew anything. A frame that would look just as the one before it is not drawn again: the
/// surface still holds the picture drawn last, and whoever shows it need not show it again.
bool DrewLastFrame();
/// The next frame is drawn whatever it looks like: the surface lost what it showed.
void DrawNextFrame();

/// Draws the scene as it is now and reads it back, top row first. Empty when not attached.
Bitmap Capture();
/// The same, written as a PNG file. Throws `std::runtime_error` when not attached, unless a host draws on demand
/// (below), or when the file cannot be written.
void Capture(const std::filesystem::path& png);
/// A host that draws only when asked (a headless run) hands the game's own captures a picture drawn there and then;
/// empty for none.
void SetCaptureOnDemand(std::function<Bitmap()> draw);

/// Cameras drawing to the screen draw at this fraction of its size (0..1], then are scaled up with nearest pixels,
/// which keeps pixel art crisp at a lower cost.
float RenderScale();
void SetRenderScale(float scale);

/// What the last draw cost; zeros when not attached.
RenderStats Stats();

}  // namespace Graphics
