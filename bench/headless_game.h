#pragma once

// The whole game, headless at 1080 x 1920 for a returning player, with a made-up square picture
// that it opens as a tap on an unlocked thumbnail does: what benchmarks of large boards run in.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/scene/board_screen_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/image/texture.h"
#include "engine/store/prefs.h"
#include "game/board/board.h"
#include "game/core/picture_name.h"
#include "game/library/game_controller.h"
#include "game/library/library_item.h"
#include "game/library/map_link.h"
#include "spread_picture.h"

namespace bench {

// What the run draws with: the software path (every headless run, every test), or the GL backend
// in a window on the X server of DISPLAY (`--headless --renderer gl`); the testers' cheat panel on.
struct HeadlessOptions {
  bool gl = false;
  bool cheats = false;
};

class HeadlessGame {
 public:
  explicit HeadlessGame(int side, HeadlessOptions options = {}) : folder_(MakeFolder()) {
    // The app forces the dummy driver on the software path; a GL run needs the X server's.
    if (options.gl) setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    app::AppConfig config;
    config.headless = true;
    if (options.gl) config.renderer = engine::GraphicsBackend::Gl;
    if (options.cheats) {
      std::string error;
      if (auto settings = app::Settings::Parse(R"({"debug": {"cheats": true}})", error))
        config.settings = *settings;
    }
    config.dataDir = folder_;
    config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    app_ = std::make_unique<app::App>(std::move(config));
    std::string error;
    if (!app_->Start(error)) return;
    app_->StepFrame();
    engine::Scene& scene = app_->scene();
    engine::GameObject& holder = scene.CreateObject("BenchPictures");
    holder.SetActive(false);
    item_ = &scene.CreateObject("LibraryItem_1", &holder).AddComponent<game::LibraryItem>();
    item_->itemName = "1";
    item_->pictureName = game::PictureName::Library("Bench", "1");
    item_->colorImage = engine::Sprite::FromTexture(SpreadPicture(side));
    item_->grayImage = engine::Sprite::FromTexture(SpreadPicture(side));
    item_->mapName = game::map_link::CurrentLevelName();
    started_ = true;
  }
  ~HeadlessGame() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  bool started() const { return started_; }
  app::App& app() { return *app_; }
  const std::string& folder() const { return folder_; }

  // The tap's action and the frames until the board shows the picture (at most ten); whether it did.
  bool Open() {
    item_->OpenUnlocked();
    for (int i = 0; i < 10 && !IsOpen(); ++i) app_->StepFrame();
    return IsOpen();
  }
  // Back home, the picture unpainted for the next opening.
  void Leave() {
    if (game::GameController* controller = game::GameController::TryInstance())
      controller->OnMainBackClick(true);
    for (int i = 0; i < 3; ++i) app_->StepFrame();
  }
  bool IsOpen() {
    app::BoardScreen* screen = app::BoardScreen::Find(app_->scene());
    const game::Board* board = game::Board::TryInstance();
    return screen && screen->IsOpen() && board && board->loaded();
  }
  int tiles() const {
    const game::Board* board = game::Board::TryInstance();
    return board ? static_cast<int>(board->tiles().all().size()) : 0;
  }

 private:
  static std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hueville-bench-XXXXXX").string();
    std::string made = mkdtemp(pattern.data());
    auto prefs = engine::Prefs::Open(made + "/prefs.db");
    prefs->SetInt("firstStart", 1);
    prefs->SetInt("InitAd", 1);
    prefs->SetInt("TutorialEnd", 1);
    prefs->Save();
    return made;
  }

  std::string folder_;
  std::unique_ptr<app::App> app_;
  game::LibraryItem* item_ = nullptr;
  bool started_ = false;
};

}  // namespace bench
