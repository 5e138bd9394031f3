// The script runner's view of a large board: `dump` of the whole scene and a path lookup with a
// tap point, with a square picture of SIDE x SIDE tiles open (64, 128 and 256: 4,096, 16,384 and
// 65,536 tiles). Target: a dump at 65,536 tiles under 1 s, each step linear in the objects.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/scene/board_screen.h"
#include "app/script/object_lookup.h"
#include "app/script/scene_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/image/texture.h"
#include "engine/store/prefs.h"
#include "game/board/board.h"
#include "game/core/picture_name.h"
#include "game/library/library_item.h"
#include "game/library/map_link.h"

namespace {

std::string DataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hueville-dump-bench-XXXXXX").string();
  std::string made = mkdtemp(pattern.data());
  auto prefs = engine::Prefs::Open(made + "/prefs.db");
  prefs->SetInt("firstStart", 1);
  prefs->SetInt("InitAd", 1);
  prefs->SetInt("TutorialEnd", 1);
  prefs->Save();
  return made;
}

// Every pixel a tile, 40 colours spread over the picture.
std::shared_ptr<engine::Texture> Picture(int side) {
  auto texture = std::make_shared<engine::Texture>(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int n = (x * 7 + y * 3) % 40;
      texture->SetPixel(x, y, engine::Color::FromBytes(20 + n * 5, 200 - n * 4, (n * 37) % 256));
    }
  return texture;
}

struct OpenBoard {
  explicit OpenBoard(int side) : folder(DataFolder()) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    app::AppConfig config;
    config.headless = true;
    config.dataDir = folder;
    config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    app = std::make_unique<app::App>(std::move(config));
    std::string error;
    if (!app->Start(error)) return;
    app->StepFrame();
    // As a thumbnail out of sight opens a picture (see the built-in picture opener).
    engine::Scene& scene = app->scene();
    engine::GameObject& holder = scene.CreateObject("BenchPictures");
    holder.SetActive(false);
    auto& item = scene.CreateObject("LibraryItem_1", &holder).AddComponent<game::LibraryItem>();
    item.itemName = "1";
    item.pictureName = game::PictureName::Library("Bench", "1");
    item.colorImage = engine::Sprite::FromTexture(Picture(side));
    item.grayImage = engine::Sprite::FromTexture(Picture(side));
    item.mapName = game::map_link::CurrentLevelName();
    item.OpenUnlocked();
    for (int i = 0; i < 3; ++i) app->StepFrame();
    app::BoardScreen* screen = app::BoardScreen::Find(scene);
    const game::Board* board = game::Board::instance.get();
    open = screen && screen->IsOpen() && board && static_cast<int>(board->tiles.size()) == side * side;
  }
  ~OpenBoard() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  std::unique_ptr<app::App> app;
  bool open = false;
};

// The dump as the command writes it: the scene as data, then as text.
void BM_Dump(benchmark::State& state) {
  OpenBoard board(static_cast<int>(state.range(0)));
  if (!board.open) return state.SkipWithError("the board did not open the picture");
  std::size_t objects = 0;
  for (auto _ : state) {
    auto json = app::DumpScene(*board.app);
    objects = json["objects"].size();
    std::string text = json.dump(2);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["objects"] = static_cast<double>(objects);
}
// One dump per run (before the fix one took minutes at 256); --benchmark_repetitions for medians.
BENCHMARK(BM_Dump)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);

// `tile X Y` and `tap Tile_X_Y`: a relative path found among all objects, then its tap point.
void BM_FindTileAndTapPoint(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  OpenBoard board(side);
  if (!board.open) return state.SkipWithError("the board did not open the picture");
  const std::string path = "Tile_" + std::to_string(side / 2) + "_" + std::to_string(side / 2);
  for (auto _ : state) {
    app::ObjectLookup lookup(board.app->scene());
    std::string error;
    engine::GameObject* tile = lookup.FindActive(path, error);
    if (!tile) return state.SkipWithError(error.c_str());
    auto point = lookup.TapPoint(*tile, error);
    benchmark::DoNotOptimize(point);
  }
}
BENCHMARK(BM_FindTileAndTapPoint)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
