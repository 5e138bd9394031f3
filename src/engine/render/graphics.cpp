/*
 * Chooses and creates the drawing backend for a window or an offscreen surface. PrepareWindow runs
 * first, because the GL attributes and the window flag must be settled before the window exists.
 * CreateForWindow then tries OpenGL ES, SDL's accelerated renderer and SDL's software renderer in
 * turn, stopping at the first that works. Failures are logged and give a null pointer, except a
 * null window, which gives one silently.
 */
#include "engine/render/graphics.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/gl_graphics.h"
#include "engine/render/sdl_graphics.h"

namespace engine {

std::uint32_t Graphics::PrepareWindow(GraphicsBackend backend) {
  if (backend == GraphicsBackend::Sdl) return 0;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Neither a depth nor a stencil buffer is asked for.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  return SDL_WINDOW_OPENGL;
}

std::unique_ptr<Graphics> Graphics::CreateForWindow(SDL_Window* window, bool vsync, GraphicsBackend backend) {
  if (!window) return nullptr;
  std::string why = "--renderer sdl";
  if (backend != GraphicsBackend::Sdl) {
    GlGraphics::Options options;
    options.vsync = vsync;
    auto gl = GlGraphics::Create(window, options);
    if (gl) {
      Log::Info("Graphics: drawing with OpenGL ES 2.0 on " + (*gl)->rendererName() +
                ((*gl)->shortIndicesOnly() ? " (16-bit indices)" : ""));
      return std::move(*gl);
    }
    // A forced Gl stops here; only Automatic falls through to the SDL renderers.
    if (backend == GraphicsBackend::Gl) {
      Log::Error("Graphics: --renderer gl, but OpenGL ES 2.0 cannot draw: " + gl.error());
      return nullptr;
    }
    why = "OpenGL ES 2.0 cannot draw: " + gl.error();
    // SDL's own GL renderers set the attributes they want from the defaults.
    SDL_GL_ResetAttributes();
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, flags));
  if (!renderer) {
    Log::Warning(std::string("Graphics: no accelerated renderer (") + SDL_GetError() + "); using software");
    // The software retry drops the vsync flag along with the accelerated one.
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) {
    Log::Error(std::string("Graphics: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  // Zeroed first, so if the query fails the name is null and the log line shows "?" instead.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.get(), &info);
  Log::Info(std::string("Graphics: drawing with the SDL renderer '") + (info.name ? info.name : "?") + "' (" +
            why + ")");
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
  // The software renderer draws into the surface's own pixels, so the surface must outlive it;
  // both are handed over together.
  return std::make_unique<SdlGraphics>(std::move(renderer), std::move(surface));
}

}  // namespace engine
