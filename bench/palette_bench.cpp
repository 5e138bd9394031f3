// What a painted tile costs the palette and the picture's progress bar: its number button's bar
// and the progress bar with its count, alone and with the frame's interface layout that follows.
// Run with 8, 40 and 1,000 colours (the most a picture may have): the cost must not grow with
// the number of buttons.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/palette_bar_builder.h"
#include "app/scene/scene_context.h"
#include "app/scene/ui_assets.h"
#include "app/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/palette/progress_image_slider.h"

namespace {

using namespace engine;

constexpr int TILES_PER_NUMBER = 400;

struct Palette {
  explicit Palette(int numbers) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto screen = std::make_unique<Screen>();
    screen->width = 1080;
    screen->height = 1920;
    scene.AddService(std::move(screen));
    scene.time().SetFixedStep(1.0 / 60);
    EventSystem::Install(scene);
    TweenManager::Of(scene);

    const std::string assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    app::UiAssets assets(assetDir, scene);
    app::Settings settings;
    app::SceneContext context{scene, assetDir, settings, true};
    GameObject& root = scene.CreateObject("BoardScreen");
    auto& canvas = root.AddComponent<Canvas>();

    board = &scene.CreateObject("Board").AddComponent<game::Board>();
    std::vector<Color> colors;
    std::vector<game::DataTiles> counts;
    for (int n = 1; n <= numbers; ++n) {
      float t = static_cast<float>(n) / static_cast<float>(numbers);
      colors.push_back({t, 1 - t, 0.5f, 1});
      counts.push_back({n, 0, TILES_PER_NUMBER});
    }
    board->tiles().SetCounts(colors, std::move(counts));
    game::BoardLinks links;
    links.mainCanvasTr = canvas.rectTransform();
    board->Connect(std::move(links));
    app::PaletteBar palette = app::BuildPaletteBar(context, assets, root);
    app::PictureProgressBar picture = app::BuildProgressImageSlider(scene, assets, root, {560, 56});
    bar = palette.bottomButtons;
    progress = picture.controller;
    Frame();
    bar->selectedNumber = 1;
    bar->LoadButtons(colors, board->GetBottomInfo());
    progress->EnableSlider();
    Frame();
  }

  void Frame() {
    scene.Step(1.0 / 60);
    scene.EndFrame();
  }
  // The palette's part of Board::PaintTile, on the buttons in turn.
  void Paint() {
    game::NumberButton* button = bar->numButtons[static_cast<std::size_t>(next)].get();
    button->ChangeValueSlider();
    progress->ChangeValueSlider();
    next = (next + 1) % static_cast<int>(bar->numButtons.size());
  }

  Scene scene;
  game::Board* board = nullptr;
  game::BottomButtons* bar = nullptr;
  game::ProgressImageSlider* progress = nullptr;
  int next = 0;
};

void BM_PaintUpdatesBars(benchmark::State& state) {
  Palette palette(static_cast<int>(state.range(0)));
  for (auto _ : state) palette.Paint();
  state.counters["buttons"] = static_cast<double>(palette.bar->numButtons.size());
}
BENCHMARK(BM_PaintUpdatesBars)->Arg(8)->Arg(40)->Arg(1000);

// A bucket-like frame: one paint, then the frame's step with the canvas layout it causes.
void BM_FrameAfterOnePaint(benchmark::State& state) {
  Palette palette(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    palette.Paint();
    palette.Frame();
  }
}
BENCHMARK(BM_FrameAfterOnePaint)->Arg(8)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
