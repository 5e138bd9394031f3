#include "rgba_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace bakeui {

bool SavePng(const RgbaImage& image, const std::string& path) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface) {
    std::fprintf(stderr, "bake-ui: cannot wrap %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  // Written beside the target and renamed, so a reader never sees half a file.
  std::string temp = path + ".tmp";
  if (IMG_SavePNG(surface.get(), temp.c_str()) != 0) {
    std::fprintf(stderr, "bake-ui: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::fprintf(stderr, "bake-ui: cannot rename %s: %s\n", temp.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace bakeui
