#include "engine/render/graphics.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/sdl_graphics.h"

namespace engine {

std::unique_ptr<Graphics> Graphics::CreateForWindow(SDL_Window* window, bool vsync) {
  if (!window) return nullptr;
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, flags));
  if (!renderer) {
    Log::Warning(std::string("Graphics: no accelerated renderer (") + SDL_GetError() + "); using software");
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) {
    Log::Error(std::string("Graphics: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlGraphics>(std::move(renderer), nullptr);
}

std::unique_ptr<Graphics> Graphics::CreateOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Graphics: offscreen size must be positive, got " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    Log::Error(std::string("Graphics: cannot create an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    Log::Error(std::string("Graphics: cannot create a software renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlGraphics>(std::move(renderer), std::move(surface));
}

}  // namespace engine
