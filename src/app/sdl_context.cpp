#include "app/sdl_context.h"

#include <SDL.h>

#include <cstdlib>

#include "app/window_identity.h"
#include "engine/core/log.h"

namespace app {

std::unique_ptr<SdlContext> SdlContext::Init(bool headless, bool headlessWindow, std::string& error) {
  if (headless) {
    if (!headlessWindow) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  UseAppIdAsWindowClass();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  // Gamepads are a help, not a need: without the subsystem the game plays by touch and keys.
  if (!headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine::Log::Info(std::string("no gamepads: ") + SDL_GetError());
  return std::make_unique<SdlContext>(Started{});
}

SdlContext::~SdlContext() {
  SDL_Quit();
}

void SdlWindowDeleter::operator()(SDL_Window* window) const {
  if (window) SDL_DestroyWindow(window);
}

}  // namespace app
