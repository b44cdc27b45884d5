/*
 * Opens a hidden SDL window with a GL ES 3.0 context, and closes both when the object goes.
 * `Create` is the way in: it picks the video driver, starts video, then makes the window and the
 * context, undoing the earlier steps if a later one fails. The reason for a failure is kept in one
 * string shared by the whole process, which a later success does not clear.
 */
#include "engine/gfx/OffscreenContext.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

#include "engine/gfx/SoftwareDrawing.h"

struct OffscreenContext::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

namespace {

std::string& LastFailure() {
  static std::string failure;
  return failure;
}

}  // namespace

const std::string& OffscreenContext::Failure() { return LastFailure(); }

std::unique_ptr<OffscreenContext> OffscreenContext::Create(Vec2i size) {
  AskForFewerSoftwareDrawingThreads();
  // SDL picks its driver while video starts, so the hint must come first. A variable that is set
  // but empty still counts as a display.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LastFailure() = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  auto handles = std::make_unique<Handles>();
  handles->window = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x, size.y,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (handles->window) handles->context = SDL_GL_CreateContext(handles->window);
  if (!handles->context) {
    // The error is read before the clean-up, whose own SDL calls could replace it.
    LastFailure() = std::string("no GL ES 3.0 context: ") + SDL_GetError();
    if (handles->window) SDL_DestroyWindow(handles->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // With no swap interval, `Present` does not wait for the screen's refresh.
  SDL_GL_SetSwapInterval(0);
  // The driver stays loaded, and video stays up, until the process ends: drivers keep allocations for the life of
  // the process, and a leak checker can only name them while their library is still there.
  static const bool keptLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keptLoaded;
  return std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(handles)));
}

OffscreenContext::OffscreenContext(std::unique_ptr<Handles> handles) : handles(std::move(handles)) {}

OffscreenContext::~OffscreenContext() {
  // The context goes before the window it was made for.
  SDL_GL_DeleteContext(handles->context);
  SDL_DestroyWindow(handles->window);
}

Vec2i OffscreenContext::DrawableSize() const {
  Vec2i size;
  SDL_GL_GetDrawableSize(handles->window, &size.x, &size.y);
  return size;
}

void OffscreenContext::Finish() const { glFinish(); }

void OffscreenContext::Present() const { SDL_GL_SwapWindow(handles->window); }
