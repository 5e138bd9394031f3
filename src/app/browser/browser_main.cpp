// The program in a browser page: the same App as on the desktop, its frames driven by the
// browser's animation frames (nothing blocks), its data folder kept in IndexedDB, its script (the
// page's ?script=) run one line per frame so that the network and the saves go on between lines.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/browser/page.h"
#include "app/scene/audio_builder.h"
#include "app/script/script_runner.h"
#include "app/settings.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/i18n/message.h"
#include "engine/input/input.h"
#include "engine/task/job_queue.h"
#include "game/dialogs/toast.h"
#include "game/shell/music.h"

#ifdef __EMSCRIPTEN_PTHREADS__
// clang-format off
EM_JS(int, hv_page_cores, (), { return navigator.hardwareConcurrency || 2; });
// clang-format on
#endif

namespace app::browser {
namespace {

constexpr engine::MessageText SECOND_TAB_MESSAGE =
    engine::Msg("Hueville is open in another tab: progress here is not saved");
constexpr float SECOND_TAB_SECONDS = 6.0f;
// Script lines run back to back within one page frame for up to this long, then the page gets
// its turn (drawing, input, the network, the saves).
constexpr double SCRIPT_SLICE_MS = 12;
// A long stall (a hidden tab, a debugger) must not become one giant step.
constexpr double MAX_STEP_SECONDS = 0.1;

class BrowserRun {
 public:
  BrowserRun(AppConfig config, PageFacts facts) : app_(std::move(config)), facts_(std::move(facts)) {}

  bool Start(std::string& error) {
    if (!app_.Start(error)) return false;
    ApplyInsets();
    if (auto* jobs = app_.scene().GetService<engine::JobQueue>())
      engine::Log::Info(jobs->threaded()
                            ? "job queue: " + std::to_string(jobs->workers()) +
                                  " worker thread(s), started with the first job"
                            : std::string("job queue: no worker threads; jobs run between frames"));
    if (facts_.secondTab) {
      engine::Log::Warning("another tab holds this save store: nothing is saved here");
      game::Toast::Show(SECOND_TAB_MESSAGE, SECOND_TAB_SECONDS);
    }
    lastFrame_ = emscripten_get_now();
    return true;
  }

  // Starts a script now; a script already running is stopped first.
  void RunScript(const std::string& text, const std::string& baseDir) {
    runner_ = std::make_unique<ScriptRunner>(app_);
    if (!runner_->Begin(text, baseDir)) Finish(false);
  }

  void Tick() {
    const double now = emscripten_get_now();
    if (runner_) {
      // What the page sent meanwhile is not the script's: scripts drive the scene alone.
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      while (runner_ && emscripten_get_now() - now < SCRIPT_SLICE_MS) {
        const auto progress = runner_->RunNextLine();
        if (progress == ScriptRunner::Progress::Passed || progress == ScriptRunner::Progress::Failed)
          Finish(progress == ScriptRunner::Progress::Passed);
        else if (progress == ScriptRunner::Progress::Again)
          break;
      }
      lastFrame_ = now;
      return;
    }
    app_.HandleEvents();
    const double dt = std::clamp((now - lastFrame_) / 1000.0, 0.0, MAX_STEP_SECONDS);
    lastFrame_ = now;
    const double before = emscripten_get_now();
    app_.StepFrame(app_.config().headless ? App::FRAME_SECONDS : dt);
    RecordFrameTime(app_.lastStepMs(), emscripten_get_now() - before);
    if (!musicAsked_) {
      // The music is not part of what the first screen waits for: it comes after it.
      musicAsked_ = true;
      std::string files;
      for (const char* file : MUSIC_FILES) files += std::string(file) + "\n";
      FetchAssets(files);
    }
    if (app_.quitting()) {
      // The back key on a bare home screen: the page goes back as a browser's back would.
      app_.Quit();
      SyncSaves();
      LeavePage();
      app_.CancelQuit();
    }
  }

  // The page is hidden or closed: the game's way to the background (the store and an open board
  // saved), then the saves go to IndexedDB.
  void Hidden() {
    const bool saved = app_.SaveStore();
    engine::Log::Info(saved ? "page hidden: store saved" : "page hidden: store NOT saved");
    SyncSaves();
  }

  void Back() {
    if (auto* input = app_.scene().GetService<engine::Input>()) input->InjectKey(SDLK_AC_BACK);
  }

  // The tracks fetched after the first screen are in the file system now.
  void MusicArrived() {
    game::Music* music = game::Music::TryInstance();
    if (!music) return;
    LoadMusicClips(*music, app_.assetDir());
    music->UpdateSetting();
  }

  void Resized() {
    ReadScreen(facts_);
    ApplyInsets();
  }

 private:
  void Finish(bool passed) {
    const std::string error = passed ? std::string() : runner_->lastError();
    runner_.reset();
    // A script's quit saved the store; the page itself stays.
    app_.CancelQuit();
    // From here on the page is played: every frame is drawn.
    app_.SetDrawEveryFrame(true);
    app_.DrawNextFrame();
    SyncSaves();
    ReportScriptResult(error.empty() && !passed ? "the script failed" : error);
  }

  void ApplyInsets() {
    engine::Screen& screen = app_.screen();
    const double ratio = static_cast<double>(screen.width) / std::max(1, facts_.cssWidth);
    auto pixels = [ratio](int css) { return static_cast<int>(css * ratio + 0.5); };
    screen.insetLeft = pixels(facts_.insetLeft);
    screen.insetTop = pixels(facts_.insetTop);
    screen.insetRight = pixels(facts_.insetRight);
    screen.insetBottom = pixels(facts_.insetBottom);
  }

  App app_;
  PageFacts facts_;
  std::unique_ptr<ScriptRunner> runner_;
  double lastFrame_ = 0;
  bool musicAsked_ = false;
};

// The page's one program, alive for as long as the page: the browser calls into it from outside
// any C++ frame (animation frames, page events).
std::unique_ptr<BrowserRun> page;

void Frame() {
  if (page) page->Tick();
}

int Main() {
  PageFacts facts = ReadPageFacts();
  if (!facts.error.empty()) {
    engine::Log::Error(facts.error);
    ReportScriptResult(facts.error);
    return 1;
  }
  std::string error;
  auto settings = Settings::Load(facts.settingsPath, false, error);
  if (!settings) {
    error = "settings.json: " + error;
    engine::Log::Error(error);
    ReportScriptResult(error);
    return 1;
  }
  for (const std::string& key : settings->unknownKeys())
    engine::Log::Warning("settings.json: unknown key \"" + key + "\" is ignored");

  AppConfig config;
  config.dataDir = facts.dataDir;
  // The assets packed into the page's file system (hueville.data).
  config.assetDir = HUEVILLE_ASSET_DIR;
  config.settings = std::move(*settings);
  config.mobile = facts.touch;
  // The browser's languages are the system's; ?lang= is the page's --lang.
  config.platformLanguages = facts.languages;
  config.language = facts.language;
  config.renderer = engine::GraphicsBackend::Gl;
#ifdef __EMSCRIPTEN_PTHREADS__
  // Cross-origin isolated pages get the threaded build: its workers are emscripten's pthreads.
  config.jobWorkers = std::clamp(hv_page_cores() - 1, 1, 4);
#else
  // The page without threads: the job queue runs one job whole between two frames.
  config.jobWorkers = 0;
#endif
  const bool scripted = !facts.scriptPath.empty();
  std::string scriptText;
  if (scripted) {
    // A script runs as --headless --script does: the fixed clock, silent, frames drawn when read,
    // at the page's size in device pixels.
    config.headless = true;
    config.screenWidth = static_cast<int>(facts.cssWidth * facts.pixelRatio + 0.5);
    config.screenHeight = static_cast<int>(facts.cssHeight * facts.pixelRatio + 0.5);
    FILE* file = std::fopen(facts.scriptPath.c_str(), "rb");
    if (file) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) scriptText.append(buffer, n);
      std::fclose(file);
    }
  } else {
    config.screenWidth = facts.cssWidth;
    config.screenHeight = facts.cssHeight;
  }

  page = std::make_unique<BrowserRun>(std::move(config), facts);
  bool started = false;
  try {
    started = page->Start(error);
  } catch (const std::exception& e) {
    error = std::string("the program stopped at start: ") + e.what();
  }
  if (!started) {
    engine::Log::Error(error);
    ReportScriptResult(error);
    page.reset();
    return 1;
  }
  if (scripted) page->RunScript(scriptText, facts.scriptDir);
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}

}  // namespace
}  // namespace app::browser

extern "C" {

EMSCRIPTEN_KEEPALIVE void hv_page_hidden() {
  if (app::browser::page) app::browser::page->Hidden();
}

EMSCRIPTEN_KEEPALIVE void hv_page_back() {
  if (app::browser::page) app::browser::page->Back();
}

EMSCRIPTEN_KEEPALIVE void hv_page_assets_arrived() {
  if (app::browser::page) app::browser::page->MusicArrived();
}

EMSCRIPTEN_KEEPALIVE void hv_page_resized() {
  if (app::browser::page) app::browser::page->Resized();
}

// Runs automation script text in the running page (a test's next steps); the result goes to the
// title as for ?script=.
EMSCRIPTEN_KEEPALIVE void hv_page_run_script(const char* text) {
  if (app::browser::page) app::browser::page->RunScript(text ? text : "", "/page");
}
}

int main() {
  return app::browser::Main();
}
