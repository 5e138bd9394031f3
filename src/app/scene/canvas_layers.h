#pragma once

// The interface canvases' sorting orders, bottom to top, in one table: a canvas of a higher order
// draws over those below it and takes presses first. Every canvas of the scene takes its order from
// here. Of two canvases of the same order the one enabled later lies on top.
namespace app::canvas_layers {

// The screens.
inline constexpr int HOME_SCREEN = 5;
inline constexpr int BOARD_SCREEN = 10;
inline constexpr int COMPLETE_WINDOW = 20;
inline constexpr int CREATE_SCREEN = 22;
inline constexpr int LEVEL_COMPLETE_WINDOW = 30;
// Over the home screen, under the economy's windows, dialogs and toasts.
inline constexpr int MAP_WINDOW = 50;
// The advert banner, under the full-screen adverts: a strip across the bottom.
inline constexpr int BANNER = 50;
inline constexpr int BREAK_TIME = 60;
inline constexpr int TUTORIAL = 70;
// Over the screens; the gold display shows above the windows' dimming, dialogs and toasts above both.
inline constexpr int ECONOMY_WINDOWS = 100;
inline constexpr int INTERSTITIAL = 100;
inline constexpr int REWARDED_VIDEO = 101;
// Above the screens and the economy's windows; the gold display still shows over the dimming, so a
// daily claim is seen landing. Dialogs and toasts lie above.
inline constexpr int HOME_WINDOWS = 105;
inline constexpr int GOLD_VIEW = 110;
// Over the home screen's windows and the gold display, under dialogs and toasts.
inline constexpr int GALLERY = 120;
// Above the screens and their windows.
inline constexpr int DIALOGS = 150;
inline constexpr int TOAST = 200;
// Above the toast and the dialogs, below the debug console.
inline constexpr int CHEAT_PANEL = 240;
// Over everything, the cheat panel included.
inline constexpr int DEBUG_CONSOLE = 260;
// Above every window, the console included.
inline constexpr int SCREEN_FADER = 300;
// Above the toast and the screen fader: the focus shows over everything it can reach.
inline constexpr int FOCUS = 400;

}  // namespace app::canvas_layers
