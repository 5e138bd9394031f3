#include "app/app.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/asset_location.h"
#include "app/folder_migration.h"
#include "app/scene/board_screen_builder.h"
#include "app/scene/picture_opener.h"
#include "app/scene/scene_builder.h"
#include "app/window_geometry.h"
#include "app/window_identity.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene_requests.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/files/atomic_file.h"
#include "engine/files/background_writer.h"
#include "engine/files/data_folders.h"
#include "engine/i18n/language_match.h"
#include "engine/image/image_decoder.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/store/prefs.h"
#include "engine/task/job_queue.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/web/web_client.h"
#include "game/board/board.h"
#include "game/library/game_controller.h"
#include "game/shell/c_utils_pictures.h"
#include "game/shell/language_controller.h"
#include "game/shell/timer.h"

namespace app {
namespace {

// Every run appends to log.txt; past this size the old lines move to log.1.txt (replacing older
// ones), so a phone's storage never fills up with logs.
constexpr std::uintmax_t MAX_LOG_BYTES = 1u << 20;

// A check in the first frame, after the board was shown the picture of --open (or refused it).
constexpr float OPEN_CHECK_SECONDS = 0;

void RotateLog(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size <= MAX_LOG_BYTES) return;
  std::filesystem::rename(path, path.substr(0, path.size() - 4) + ".1.txt", ec);
}

}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {
  drawEveryFrame_ = !config_.headless || config_.drawEveryFrame;
  assetDir_ = config_.assetDir.empty() ? DefaultAssetDir(assetError_) : config_.assetDir;
}

App::~App() {
  if (filterInstalled_) SDL_SetEventFilter(nullptr, nullptr);
  // Objects and services may still log or draw while they go, so they go before what they use.
  platform_.reset();
  scene_.reset();
  graphics_.reset();
  window_.reset();
  watchdog_.reset();
  sdl_.reset();
  if (logToFile_) engine::Log::SetFile("");
}

bool App::Start(std::string& error) {
  if (assetDir_.empty()) {
    error = assetError_;
    return false;
  }
  auto folders = engine::DataFolders::Resolve(config_.dataDir);
  if (auto ensured = folders.EnsureDataDir(); !ensured) {
    error = "cannot use the data folder " + folders.dataDir() + ": " + ensured.error();
    return false;
  }
  dataDir_ = folders.dataDir();
  cacheDir_ = folders.cacheDir();
  // A write killed half-way leaves its temporary file; nothing writes here yet, so none is live.
  const int leftovers = engine::RemoveLeftoverTemporaries(dataDir_);
  // Before the log is opened, so that an earlier version's log moves to the state folder whole.
  const FolderMigration migration = MoveToXdgFolders(folders);
  if (auto logPath = folders.StateFile("log.txt")) {
    RotateLog(*logPath);
    logToFile_ = engine::Log::SetFile(*logPath);
  }
  if (!logToFile_)
    engine::Log::Warning("cannot write log.txt in " + folders.stateDir() + "; logging to stderr only");

  engine::Log::Info(std::string("Hueville ") + HUEVILLE_VERSION + " starting " +
                    (config_.headless ? "headless" : "in a window") + "; data folder " + dataDir_ +
                    "; settings from " + config_.settings.source() + "; assets from " + assetDir_);
  if (leftovers > 0)
    engine::Log::Info("removed " + std::to_string(leftovers) +
                      " temporary file(s) of writes that never finished");
  if (migration.moved > 0)
    engine::Log::Info("moved " + std::to_string(migration.moved) +
                      " file(s) of an earlier version out of the data folder: downloads to " + cacheDir_ +
                      ", the log to " + folders.stateDir());
  for (const std::string& problem : migration.problems) engine::Log::Warning(problem);

  sdl_ = SdlContext::Init(config_.headless, config_.renderer == engine::GraphicsBackend::Gl, error);
  if (!sdl_) return false;
  watchdog_ = std::make_unique<MainThreadWatchdog>(MainThreadWatchdog::Options{
      .limitSeconds = config_.watchdogSeconds, .exitOnHang = config_.headless && config_.watchdogFail});
  // Opened before the window, which takes its remembered place from it.
  auto store = engine::Prefs::Open(dataDir_ + "/prefs.db");
  if (!(config_.headless ? OpenOffscreen(error) : OpenWindow(*store, error))) return false;

  seed_ = config_.seed ? *config_.seed : config_.headless ? HEADLESS_SEED : std::random_device{}();
  engine::Log::Info("random draws seeded with " + std::to_string(seed_));
  // A window starts covered and fades in; a headless run shows its first frame at once, so
  // scripts and screenshots see the screen as soon as they start.
  MakeScene(std::move(store), !config_.headless, true);

  SDL_SetEventFilter(&App::EventFilter, this);
  filterInstalled_ = true;
  if (!config_.openLevel.empty()) OpenPictureAtStart();
  return true;
}

void App::MakeScene(std::unique_ptr<engine::Prefs> store, bool covered, bool initialPrefs) {
  scene_ = std::make_unique<engine::Scene>();
  // Headless runs are deterministic: every frame lasts exactly one sixtieth of a second.
  if (config_.headless) scene_->time().SetFixedStep(FRAME_SECONDS);
  scene_->random().Seed(seed_);
  AddServices(std::move(store));
  // Before any component reads the store, so a run can start from any stored state.
  if (initialPrefs)
    for (const PrefValue& pref : config_.prefs) pref.WriteTo(*prefs_);
  platform_.emplace(game::Platform::Bind(*scene_));
  SceneContext context{*scene_, assetDir_, config_.settings, config_.headless, dataDir_, cacheDir_};
  context.startCovered = covered;
  context.language = config_.language;
  // Headless runs speak English unless told (--lang, or a stored choice): scripts read English texts.
  if (!config_.headless || config_.language == game::LanguageController::SYSTEM)
    context.systemLanguages = engine::SystemLanguages(config_.platformLanguages);
  BuildScene(context);
}

void App::LoadRequestedScene() {
  auto* requests = scene_->GetService<engine::SceneRequests>();
  auto load = requests ? requests->TakePending() : std::nullopt;
  if (!load) return;
  const bool saved = SaveStore();
  engine::Log::Info(std::string("loading scene ") + std::to_string(load->buildIndex) + " again" +
                    (saved ? "; store saved" : "; the store could NOT be saved"));
  platform_.reset();
  scene_.reset();
  prefs_ = nullptr;
  MakeScene(engine::Prefs::Open(dataDir_ + "/prefs.db"), load->covered, false);
}

// A picture that cannot be shown is not a reason to stop: the player gets the first screen and
// the log says why.
void App::OpenPictureAtStart() {
  std::string error;
  const std::string what = "--open " + config_.openLevel + " " + std::to_string(config_.openNumber);
  if (!OpenBuiltInPicture(*scene_, assetDir_, config_.openLevel, config_.openNumber, error)) {
    engine::Log::Error(what + ": " + error);
    return;
  }
  // The board opens in the first frames; a picture it refuses leaves the player at home.
  if (game::GameController* controller = game::GameController::TryInstance())
    game::Timer::Schedule(controller, OPEN_CHECK_SECONDS, [this, what] {
      BoardScreen* screen = BoardScreen::Find(*scene_);
      if (!screen || !screen->IsOpen())
        engine::Log::Error(what + ": the board did not open the picture (the log says why)");
    });
}

bool App::OpenWindow(const engine::Prefs& prefs, std::string& error) {
  WindowGeometry g{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WINDOW_WIDTH, WINDOW_HEIGHT, false};
  // The last run's window, unless --screen asks for a size.
  if (auto remembered = WindowGeometry::Load(prefs); remembered && config_.screenWidth == 0) {
    if (auto placed = remembered->OnDisplays()) g = *placed;
  }
  if (config_.screenWidth > 0) {
    g.width = config_.screenWidth;
    g.height = config_.screenHeight;
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_.reset(SDL_CreateWindow("Hueville", g.x, g.y, g.width, g.height,
                                 flags | engine::Graphics::PrepareWindow(config_.renderer)));
  // Without OpenGL in the video driver no GL window opens; SDL's renderer takes a plain one.
  if (!window_ && config_.renderer == engine::GraphicsBackend::Automatic) {
    engine::Log::Info(std::string("no OpenGL window (") + SDL_GetError() + "); opening a plain one");
    SDL_GL_ResetAttributes();
    window_.reset(SDL_CreateWindow("Hueville", g.x, g.y, g.width, g.height, flags));
  }
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SetWindowIcon(window_.get(), assetDir_);
  windowed_ = g;
  windowed_.fullscreen = false;
  if (g.fullscreen) SetFullscreen(true);
  graphics_ = engine::Graphics::CreateForWindow(window_.get(), true, config_.renderer);
  if (!graphics_) {
    error = "cannot draw into the window";
    return false;
  }
  return true;
}

bool App::OpenOffscreen(std::string& error) {
  int w = config_.screenWidth > 0 ? config_.screenWidth : HEADLESS_WIDTH;
  int h = config_.screenHeight > 0 ? config_.screenHeight : HEADLESS_HEIGHT;
  if (config_.renderer == engine::GraphicsBackend::Gl) return OpenHeadlessGlWindow(w, h, error);
  graphics_ = engine::Graphics::CreateOffscreen(w, h);
  if (!graphics_) {
    error = "cannot create the offscreen target of " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  return true;
}

// A headless run that draws through the GL backend, so its screenshots can be held against the
// software path's: a plain window of exactly the screen's pixels (a display is needed, Xvfb will do).
bool App::OpenHeadlessGlWindow(int width, int height, std::string& error) {
  window_.reset(
      SDL_CreateWindow("Hueville", 0, 0, width, height,
                       SDL_WINDOW_SHOWN | engine::Graphics::PrepareWindow(engine::GraphicsBackend::Gl)));
  if (!window_) {
    error = std::string("--renderer gl: cannot open a window: ") + SDL_GetError();
    return false;
  }
  graphics_ = engine::Graphics::CreateForWindow(window_.get(), false, engine::GraphicsBackend::Gl);
  if (!graphics_) {
    error = "--renderer gl: OpenGL ES 2.0 cannot draw (the log says why)";
    return false;
  }
  return true;
}

void App::AddServices(std::unique_ptr<engine::Prefs> store) {
  engine::Scene& scene = *scene_;
  screen_ = &scene.AddService(std::make_unique<engine::Screen>());
  screen_->hasTouch = config_.mobile || (!config_.headless && SDL_GetNumTouchDevices() > 0);
  screen_->isMobile = config_.mobile;
  // A desktop window's safe area is all of it; the setting tries a phone's cut-outs.
  const nlohmann::json& game = config_.settings.game();
  if (auto insets = game.find("safeAreaInsets"); insets != game.end() && insets->is_object()) {
    screen_->insetLeft = insets->value("left", 0);
    screen_->insetTop = insets->value("top", 0);
    screen_->insetRight = insets->value("right", 0);
    screen_->insetBottom = insets->value("bottom", 0);
  }
  UpdateScreenSize();

  prefs_ = &scene.AddService<engine::Prefs>(std::move(store));

  engine::Input::Install(scene);
  engine::EventSystem::Install(scene);
  engine::Renderer::Get(scene);
  engine::TweenManager::Of(scene);
  scene.AddService(std::make_unique<engine::WebClient>(scene));
  scene.AddService(std::make_unique<engine::SceneRequests>());
  // The one place work leaves the main thread; added before its users, so it goes after them.
  auto& jobs = scene.AddService(std::make_unique<engine::JobQueue>(scene, config_.jobWorkers));
  scene.AddService(std::make_unique<engine::BackgroundWriter>(jobs));
  // Where downloaded pictures are kept (CUtils::GetLocalPath).
  scene.AddService(std::make_unique<engine::DataFolders>(engine::DataFolders::Resolve(config_.dataDir)));
  // Downloaded images are decoded off the main thread and handed back in a later frame.
  scene.AddService(std::make_unique<engine::ImageDecoder>(jobs));
  scene.AddService(
      std::make_unique<engine::Audio>(scene, engine::Audio::Options{.silent = config_.headless}));
  auto& device = scene.AddService(
      std::make_unique<engine::Device>(engine::Device::Options{.headless = config_.headless}));
  if (config_.mobile) device.SetMobile(true);
}

void App::UpdateScreenSize() {
  engine::Vec2 size = graphics_->outputSize();
  screen_->width = static_cast<int>(size.x);
  screen_->height = static_cast<int>(size.y);
}

void App::StepFrame(double dt) {
  std::lock_guard lock(frameMutex_);
  if (watchdog_) watchdog_->FrameStarted(static_cast<long long>(scene_->time().frameCount()) + 1);
  Stage("scene step");
  const Uint64 stepStart = SDL_GetPerformanceCounter();
  scene_->Step(dt);
  lastStepMs_ = static_cast<double>(SDL_GetPerformanceCounter() - stepStart) * 1000.0 /
                static_cast<double>(SDL_GetPerformanceFrequency());
  // The frame's drawing work runs either way, so the scene cannot tell whether it was rasterised.
  const bool draw = drawEveryFrame_ || drawNextFrame_;
  drawNextFrame_ = false;
  Stage("drawing");
  graphics_->SetRasterizing(draw);
  engine::Renderer::Get(*scene_).Render(*scene_, *graphics_);
  graphics_->Present();
  lastFrameDrawn_ = draw;
  if (draw) ++drawCounts_.rasterised;
  Stage("end of frame");
  scene_->EndFrame();
  Stage("loading the scene again");
  LoadRequestedScene();
  if (auto* input = scene_->GetService<engine::Input>(); input && input->quitRequested()) quitting_ = true;
  // Headless runs read no events, so SIGTERM or Ctrl-C (which SDL turns into a quit event) is
  // looked for here; a script run then stops instead of ignoring the signal.
  if (config_.headless && !terminated_) {
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) {
      terminated_ = quitting_ = true;
      if (watchdog_) watchdog_->SignalAnswered();
    }
  }
  if (watchdog_) watchdog_->FrameEnded();
}

void App::Stage(const char* stage) {
  if (watchdog_) watchdog_->Stage(stage);
}

std::shared_ptr<engine::Texture> App::ReadScreen() {
  std::lock_guard lock(frameMutex_);
  // A backend whose pixels go with Present (GL swaps its buffers) draws the frame again: the
  // scene has not stepped since, so the pixels are the frame's.
  if (!lastFrameDrawn_ || !graphics_->keepsPixelsAfterPresent()) {
    graphics_->SetRasterizing(true);
    engine::Renderer::Get(*scene_).Render(*scene_, *graphics_);
    lastFrameDrawn_ = true;
    ++drawCounts_.redrawn;
  }
  return graphics_->ReadPixels();
}

void App::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void App::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    quitting_ = true;
    if (watchdog_) watchdog_->SignalAnswered();
  }
  if (event.type == SDL_WINDOWEVENT) {
    const auto kind = event.window.event;
    if (kind == SDL_WINDOWEVENT_SIZE_CHANGED || kind == SDL_WINDOWEVENT_RESIZED) UpdateScreenSize();
    if (kind == SDL_WINDOWEVENT_SIZE_CHANGED || kind == SDL_WINDOWEVENT_MOVED) RememberWindowed();
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
    SetFullscreen(!fullscreen_);
  if (auto* input = scene_->GetService<engine::Input>()) input->HandleSdlEvent(event);
}

void App::SetFullscreen(bool on) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  UpdateScreenSize();
}

// The window's place and size as the player left it, while it is a window: the full screen's are
// not what the next run should open with.
void App::RememberWindowed() {
  if (!window_ || fullscreen_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
}

bool App::Resize(int width, int height, std::string& error) {
  if (width < 1 || height < 1) {
    error = "the size must be positive";
    return false;
  }
  if (window_) {
    if (fullscreen_) SetFullscreen(false);
    SDL_SetWindowSize(window_.get(), width, height);
  } else {
    // The software renderer draws into a surface of one size: a new size is a new target.
    auto graphics = engine::Graphics::CreateOffscreen(width, height);
    if (!graphics) {
      error = "cannot create the offscreen target of " + std::to_string(width) + "x" + std::to_string(height);
      return false;
    }
    graphics_ = std::move(graphics);
  }
  UpdateScreenSize();
  if (auto* input = scene_->GetService<engine::Input>())
    input->InjectWindowEvent({engine::WindowEventKind::Resized, screen_->width, screen_->height});
  return true;
}

int App::RunWindow() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  double nextFrame = static_cast<double>(start) / frequency;
  while (!quitting_) {
    HandleEvents();
    if (quitting_) break;
    Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (a dragged window, a debugger) must not become one giant step.
    double dt = std::min(static_cast<double>(now - last) / frequency, 0.1);
    last = now;
    StepFrame(dt);
    if (scene_->time().frameCount() == 1)
      engine::Log::Info("window open at " + std::to_string(screen_->width) + "x" +
                        std::to_string(screen_->height) + " pixels; first frame drawn");
    // At most 60 frames a second, whatever vsync does: each frame has a start time one sixtieth
    // after the last, so the whole milliseconds of SDL_Delay even out instead of adding up.
    const double after = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    nextFrame = std::max(nextFrame + FRAME_SECONDS, after - FRAME_SECONDS);
    if (after < nextFrame) SDL_Delay(static_cast<Uint32>((nextFrame - after) * 1000.0));
  }
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
  const auto frames = scene_->time().frameCount();
  engine::Log::Info(
      "window closed after " + std::to_string(frames) + " frames in " +
      std::to_string(static_cast<int>(seconds)) + " s (" +
      std::to_string(static_cast<int>(seconds > 0 ? static_cast<double>(frames) / seconds + 0.5 : 0)) +
      " per second)");
  WindowGeometry remembered = windowed_;
  remembered.fullscreen = fullscreen_;
  remembered.Store(*prefs_);
  return Quit() ? 0 : 1;
}

bool App::Quit() {
  quitting_ = true;
  bool saved = SaveStore();
  engine::Log::Info(saved ? "quit: store saved" : "quit: the store could not be saved");
  return saved;
}

bool App::SaveStore() {
  std::lock_guard lock(frameMutex_);
  // An open board keeps its strokes in memory until it is left; every way out keeps them too.
  if (game::Board* board = game::Board::TryInstance()) board->SaveProgress();
  return prefs_ && prefs_->Save();
}

int App::EventFilter(void* self, SDL_Event* event) {
  // Phones give only moments after these; the store is saved here, before the event is queued.
  if (event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING) {
    auto* app = static_cast<App*>(self);
    bool saved = app->SaveStore();
    engine::Log::Info(saved ? "going to the background: store saved"
                            : "going to the background: store NOT saved");
  }
  return 1;
}

}  // namespace app
