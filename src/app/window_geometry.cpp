/*
 * Remembers the window's place and size between runs and fits them to the displays now attached.
 * Load and Store move them through the preference store; OnDisplays returns an adjusted copy and
 * leaves the original as it was.
 */
#include "app/window_geometry.h"

#include <SDL.h>

#include <algorithm>

#include "engine/store/prefs.h"

namespace app {

std::optional<WindowGeometry> WindowGeometry::Load(const engine::Prefs& prefs) {
  if (!prefs.HasKey(WIDTH_KEY) || !prefs.HasKey(HEIGHT_KEY)) return std::nullopt;
  WindowGeometry g;
  g.width = prefs.GetInt(WIDTH_KEY);
  g.height = prefs.GetInt(HEIGHT_KEY);
  if (g.width < MIN_SIDE || g.height < MIN_SIDE) return std::nullopt;
  // A size without a position still loads. The centred marker is a huge number that lies on no
  // real display, so OnDisplays finds no match and puts the window in the middle of the first
  // display.
  g.x = prefs.GetInt(X_KEY, SDL_WINDOWPOS_CENTERED);
  g.y = prefs.GetInt(Y_KEY, SDL_WINDOWPOS_CENTERED);
  g.fullscreen = prefs.GetInt(FULLSCREEN_KEY, 0) == 1;
  return g;
}

void WindowGeometry::Store(engine::Prefs& prefs) const {
  prefs.SetInt(X_KEY, x);
  prefs.SetInt(Y_KEY, y);
  prefs.SetInt(WIDTH_KEY, width);
  prefs.SetInt(HEIGHT_KEY, height);
  prefs.SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
}

std::optional<WindowGeometry> WindowGeometry::OnDisplays() const {
  const int displays = SDL_GetNumVideoDisplays();
  if (displays <= 0) return std::nullopt;
  // The display holding the window's centre, else the first.
  SDL_Rect area{};
  bool found = false;
  for (int i = 0; i < displays && !found; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
    const SDL_Point centre{x + width / 2, y + height / 2};
    if (SDL_PointInRect(&centre, &bounds)) {
      area = bounds;
      found = true;
    }
  }
  if (!found && SDL_GetDisplayUsableBounds(0, &area) != 0) return std::nullopt;
  WindowGeometry g = *this;
  // Size is settled before position, which depends on it: 2500 wide on a 1920 display becomes
  // 1920, leaving x just one place, area.x.
  g.width = std::clamp(width, MIN_SIDE, std::max(MIN_SIDE, area.w));
  g.height = std::clamp(height, MIN_SIDE, std::max(MIN_SIDE, area.h));
  if (!found) {
    g.x = area.x + (area.w - g.width) / 2;
    g.y = area.y + (area.h - g.height) / 2;
  } else {
    g.x = std::clamp(x, area.x, area.x + area.w - g.width);
    g.y = std::clamp(y, area.y, area.y + area.h - g.height);
  }
  return g;
}

}  // namespace app
