// What the board screen's layout costs a frame on a 128 x 128 picture (16,384 tiles), at the phone
// size and on a landscape screen, fitted and zoomed in: the column and bars laid out, the camera
// kept on the picture and the palette's close-up step run every frame, next to the frame's drawing
// work (not rasterised, as most headless frames; and rasterised, where the software renderer's
// whole-pixel corners are part of the cost).
//
// BM_LayoutStepsOnly times the layout steps alone, so their share of a frame is seen directly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/scene/board_screen_builder.h"
#include "app/script/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "game/board/board.h"
#include "game/board/main_camera.h"

namespace {

namespace fs = std::filesystem;

// The shipped assets with JapanHome 1 replaced by a 128 x 128 picture of twelve colours in bands.
std::string MakeAssets(const fs::path& root) {
  const fs::path shipped = fs::path(HUEVILLE_SOURCE_DIR) / "assets";
  fs::create_directories(root);
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "pictures")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  const fs::path pictures = root / "pictures/JapanHome";
  fs::create_directories(pictures);
  engine::Texture color(128, 128), gray(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const int n = (x / 11 + y / 23) % 12;
      color.SetPixel(x, y, engine::Color::FromBytes(30 + n * 18, 200 - n * 13, 60 + (n % 4) * 45));
    }
  gray.Fill(engine::Color::FromBytes(150, 150, 150));
  (void)engine::SavePngFile((pictures / "1.png").string(), color);
  (void)engine::SavePngFile((pictures / "1_gray.png").string(), gray);
  return root.string();
}

struct BigBoard {
  BigBoard(int width, int height, bool zoomed) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (fs::temp_directory_path() / "hueville-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    app::AppConfig config;
    config.headless = true;
    config.dataDir = folder + "/data";
    config.assetDir = MakeAssets(fs::path(folder) / "assets");
    config.screenWidth = width;
    config.screenHeight = height;
    config.prefs = {{"TutorialEnd", 1}, {"lesson", 1}};
    app = std::make_unique<app::App>(std::move(config));
    std::string error;
    started = app->Start(error);
    const std::string zoom =
        zoomed ? "wheel " + std::to_string(width / 2) + " " + std::to_string(height / 2) + " 12\n" : "";
    if (started)
      started =
          app::ScriptRunner(*app).Run("open-picture JapanHome 1\nwait 0.5\n" + zoom + "frames 2\n", {}) == 0;
    started = started && game::Board::Instance() && game::Board::Instance()->tiles().count() == 128 * 128;
  }
  ~BigBoard() {
    app.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string folder;
  std::unique_ptr<app::App> app;
  bool started = false;
};

// Args: screen (0 portrait 1080 x 1920, 1 landscape 1440 x 1080), zoomed in (0 / 1), rasterised (0 / 1).
void BM_BoardFrame16k(benchmark::State& state) {
  const bool landscape = state.range(0) != 0, zoomed = state.range(1) != 0, rasterise = state.range(2) != 0;
  BigBoard board(landscape ? 1440 : 1080, landscape ? 1080 : 1920, zoomed);
  if (!board.started) {
    state.SkipWithError("the board did not open the 16,384-tile picture");
    return;
  }
  for (auto _ : state) {
    if (rasterise) board.app->DrawNextFrame();
    board.app->StepFrame();
  }
  state.SetLabel(std::string(landscape ? "1440x1080" : "1080x1920") + (zoomed ? " zoomed in" : " fitted") +
                 (rasterise ? ", rasterised" : ", not rasterised"));
}
BENCHMARK(BM_BoardFrame16k)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The layout's own per-frame steps on the open 16,384-tile board: the column and bars, and the
// camera kept on the picture.
void BM_LayoutStepsOnly(benchmark::State& state) {
  BigBoard board(1080, 1920, true);
  if (!board.started) {
    state.SkipWithError("the board did not open the 16,384-tile picture");
    return;
  }
  engine::Scene& scene = board.app->scene();
  engine::GameObject* world = scene.FindByPath("/BoardScreen/BoardWorld");
  app::BoardColumn* column = world ? world->GetComponent<app::BoardColumn>() : nullptr;
  game::MainCamera* camera = game::MainCamera::TryInstance();
  if (!column || !camera) {
    state.SkipWithError("no board column or camera");
    return;
  }
  for (auto _ : state) {
    column->Apply();
    camera->KeepPictureInView();
  }
  state.SetLabel("per frame");
}
BENCHMARK(BM_LayoutStepsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
