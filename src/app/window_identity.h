#pragma once

#include <string>

struct SDL_Window;

namespace app {

// The game's application id: the desktop file's name (org.hueville.hueville.desktop), its
// StartupWMClass, the icon's name and the window's class, so that a dock shows the window under
// its launcher.
inline constexpr const char* APP_ID = "org.hueville.hueville";
// The window's icon, in the asset folder (the icon theme's 128 x 128 icon, baked by bake-icons).
inline constexpr const char* WINDOW_ICON = "window-icon.png";

// Before SDL starts: the window class (X11's WM_CLASS, Wayland's app id) is APP_ID.
void UseAppIdAsWindowClass();
// Gives `window` the game's icon; a missing or unreadable icon is logged and the window keeps
// the system's.
void SetWindowIcon(SDL_Window* window, const std::string& assetDir);

}  // namespace app
