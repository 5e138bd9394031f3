#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_thread_watchdog.h"
#include "app/script/pref_value.h"
#include "app/sdl_context.h"
#include "app/settings.h"
#include "app/window_geometry.h"
#include "engine/core/scene.h"
#include "engine/render/graphics.h"
#include "game/core/platform.h"

union SDL_Event;

namespace engine {
class Graphics;
class Prefs;
class Screen;
class Texture;
}  // namespace engine

namespace app {

// What the app runs with: the command line's options for a run, the settings file, and what a
// browser page tells.
struct AppConfig : RunOptions {
  Settings settings;
  // The languages a browser asks for (navigator.languages): the web build fills this before Start.
  std::vector<std::string> platformLanguages;
};

// The program: SDL, the window (or the offscreen target when headless), the scene with every
// engine service, and the frame loop. A frame is Scene::Step, Renderer::Render, Present,
// Scene::EndFrame. The store is saved on every way out that a player or a phone takes: closing
// the window, the script's quit, and the phone sending the app to the background or ending it.
class App {
 public:
  static constexpr double FRAME_SECONDS = 1.0 / 60.0;
  static constexpr int WINDOW_WIDTH = 540;
  static constexpr int WINDOW_HEIGHT = 960;
  static constexpr int HEADLESS_WIDTH = 1080;
  static constexpr int HEADLESS_HEIGHT = 1920;
  static constexpr std::uint32_t HEADLESS_SEED = 12345;

  explicit App(AppConfig config);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  // Opens everything and builds the scene; false with a one-line reason when the program cannot run.
  bool Start(std::string& error);

  // The window's loop, until the window is closed or Quit is asked for. Returns the exit code.
  int RunWindow();
  // Hands the window's queued events to the scene (the browser's frame loop calls it before
  // each frame; RunWindow does it itself).
  void HandleEvents();
  // Milliseconds of wall time the last StepFrame spent in the scene's step (the game's logic,
  // before anything is drawn).
  double lastStepMs() const { return lastStepMs_; }
  // Rasterise every frame from now on, as a window does (a browser page once its script ended).
  void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
  // One frame. Headless frames last exactly FRAME_SECONDS on the scene clock.
  void StepFrame(double dt = FRAME_SECONDS);
  // The next StepFrame rasterises its frame even when frames are drawn on demand.
  void DrawNextFrame() { drawNextFrame_ = true; }
  bool drawsEveryFrame() const { return drawEveryFrame_; }
  // What the screen shows now: the last frame's pixels, drawn again from the scene as it stands
  // when that frame was not rasterised.
  std::shared_ptr<engine::Texture> ReadScreen();
  struct DrawCounts {
    long long rasterised = 0;  // frames drawn to pixels
    long long redrawn = 0;     // screens drawn again by ReadScreen, their frame not rasterised
  };
  const DrawCounts& drawCounts() const { return drawCounts_; }
  // A new screen size: the window's (points; it leaves full screen) or the offscreen target's
  // (pixels). The scene sees it at once and gets a Resized window event.
  bool Resize(int width, int height, std::string& error);
  // F11: the window fills its display, or goes back to its size and place.
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }

  // The normal way out: saves the store and ends the loop. False when the store could not be saved.
  bool Quit();
  bool quitting() const { return quitting_; }
  // A page cannot end its own program: the browser's frame loop takes the quit (leaving the page)
  // and goes on should the page stay.
  void CancelQuit() { quitting_ = false; }
  // A headless run was asked to end by a signal (SIGTERM, SIGINT).
  bool terminated() const { return terminated_; }
  // Saves the store now, with the progress of an open board (also safe from SDL's event filter
  // thread).
  bool SaveStore();

  engine::Scene& scene() { return *scene_; }
  engine::Graphics& graphics() { return *graphics_; }
  engine::Prefs& prefs() { return *prefs_; }
  engine::Screen& screen() { return *screen_; }
  const AppConfig& config() const { return config_; }
  const std::string& dataDir() const { return dataDir_; }
  const std::string& assetDir() const { return assetDir_; }
  std::uint32_t seed() const { return seed_; }
  // Where downloads go (created when the first one is written).
  const std::string& cacheDir() const { return cacheDir_; }
  // The main thread's watchdog, from Start on (none before).
  MainThreadWatchdog* watchdog() { return watchdog_.get(); }

 private:
  bool OpenWindow(const engine::Prefs& prefs, std::string& error);
  bool OpenOffscreen(std::string& error);
  bool OpenHeadlessGlWindow(int width, int height, std::string& error);
  void OpenPictureAtStart();
  // A new scene with every service on `store`, built from the scene data; `covered`: its fader
  // starts covered; `initialPrefs`: the command line's stored values are written first.
  void MakeScene(std::unique_ptr<engine::Prefs> store, bool covered, bool initialPrefs);
  // Replaces the scene when it asked to be loaded again (after saving the store).
  void LoadRequestedScene();
  void AddServices(std::unique_ptr<engine::Prefs> store);
  void RememberWindowed();
  void UpdateScreenSize();
  void HandleEvent(const SDL_Event& event);
  // Tells the watchdog which part of the frame runs now.
  void Stage(const char* stage);
  static int EventFilter(void* self, SDL_Event* event);

  AppConfig config_;
  std::string dataDir_;
  std::string cacheDir_;
  std::string assetDir_;
  // Why no asset folder was found, when none was given and none is beside the binary.
  std::string assetError_;
  bool logToFile_ = false;
  bool quitting_ = false;
  bool terminated_ = false;
  bool filterInstalled_ = false;
  bool drawEveryFrame_ = true;
  bool drawNextFrame_ = false;
  bool lastFrameDrawn_ = false;
  double lastStepMs_ = 0;
  DrawCounts drawCounts_;
  bool fullscreen_ = false;
  std::uint32_t seed_ = HEADLESS_SEED;
  // The window's last place and size while not full screen, remembered at quit.
  WindowGeometry windowed_;
  // Held while a frame runs and while the event filter saves: on phones the filter is called from
  // another thread, and the store must not be saved in the middle of a frame's writes.
  std::recursive_mutex frameMutex_;

  // Declared in teardown order reversed: the scene goes first, then what draws it, then SDL.
  std::unique_ptr<SdlContext> sdl_;
  // After SDL, whose signal handlers it stands in front of, and gone before SDL shuts down.
  std::unique_ptr<MainThreadWatchdog> watchdog_;
  SdlWindowPtr window_;
  std::unique_ptr<engine::Graphics> graphics_;
  std::unique_ptr<engine::Scene> scene_;
  std::optional<game::Platform::Binding> platform_;
  engine::Prefs* prefs_ = nullptr;
  engine::Screen* screen_ = nullptr;
};

}  // namespace app
