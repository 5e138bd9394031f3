#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace app {

// SDL for the life of the program: initialised once, shut down when this goes.
class SdlContext {
 public:
  // Headless runs force the dummy video and audio drivers before SDL starts, so no window or
  // sound device is ever touched whatever the environment says; `headlessWindow` keeps the video
  // driver for a headless run that draws through GL in a window of its own.
  static std::unique_ptr<SdlContext> Init(bool headless, bool headlessWindow, std::string& error);
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;
  ~SdlContext();

 private:
  struct Started {};

 public:
  explicit SdlContext(Started) {}
};

struct SdlWindowDeleter {
  void operator()(SDL_Window* window) const;
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;

}  // namespace app
