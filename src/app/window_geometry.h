#pragma once

#include <optional>

struct SDL_Window;

namespace engine {
class Prefs;
}

namespace app {

// The window's place and size (points) and whether it was full screen, kept in the preference
// store between runs.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;

  static constexpr const char* X_KEY = "window_x";
  static constexpr const char* Y_KEY = "window_y";
  static constexpr const char* WIDTH_KEY = "window_width";
  static constexpr const char* HEIGHT_KEY = "window_height";
  static constexpr const char* FULLSCREEN_KEY = "window_fullscreen";
  // Smaller than this is no longer a usable game window.
  static constexpr int MIN_SIDE = 200;

  // What the store remembers; none when nothing usable is stored.
  static std::optional<WindowGeometry> Load(const engine::Prefs& prefs);
  // Writes it to the store (the caller saves the store).
  void Store(engine::Prefs& prefs) const;
  // The same geometry moved and shrunk to lie on one of the displays now attached (a monitor may
  // have gone since); none when no display is known.
  std::optional<WindowGeometry> OnDisplays() const;
};

}  // namespace app
