#include "app/window_identity.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/sdl_handles.h"

namespace app {

void UseAppIdAsWindowClass() {
  // SDL 2.26 reads these when its video driver starts; without them the class is the binary's name.
  setenv("SDL_VIDEO_X11_WMCLASS", APP_ID, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", APP_ID, 1);
}

void SetWindowIcon(SDL_Window* window, const std::string& assetDir) {
  if (!window) return;
  const std::string path = assetDir + "/" + WINDOW_ICON;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  engine::SdlSurfacePtr icon(file ? IMG_LoadPNG_RW(file) : nullptr);
  if (file) SDL_RWclose(file);
  if (!icon) {
    engine::Log::Warning("cannot read the window's icon " + path + ": " + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon.get());
}

}  // namespace app
