// Kept apart from the rest of the host: the display server's headers define names (None, Bool, Status) that clash
// with ours.
#include "engine/host/ServerTime.h"

#include <SDL.h>
#include <SDL_syswm.h>

std::optional<uint32_t> PressServerTime(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg) return std::nullopt;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& native = message.msg.x11.event;
  if (native.type != ButtonPress || native.xbutton.button != Button1) return std::nullopt;
  return static_cast<uint32_t>(native.xbutton.time);
#else
  (void)event;
  return std::nullopt;
#endif
}

void ListenForServerTimes() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }
