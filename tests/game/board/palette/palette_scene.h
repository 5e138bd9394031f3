#pragma once

// The real headless app with the palette bar and the picture's progress bar built into a canvas of
// their own, the way the board screen places them, and a board holding the counts of a small
// picture. Scripts drive it as a player would (taps, drags, waits, screenshots).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "app/scene/palette_bar_builder.h"
#include "app/scene/scene_context.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/board/board.h"
#include "game/board/palette/animation_controller.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/palette/progress_slider.h"
#include "game/core/game_state.h"
#include "game/shell/snap_scroll_rect.h"

namespace game::palette_test {

// Colours with a known side of the luma threshold.
inline constexpr engine::Color YELLOW{1.0f, 0.85f, 0.1f, 1};
inline constexpr engine::Color NAVY{0.08f, 0.12f, 0.4f, 1};

// n distinct colours, alternating light and dark.
inline std::vector<engine::Color> Colours(int n) {
  std::vector<engine::Color> out;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n > 1 ? n - 1 : 1);
    out.push_back(i % 2 == 0 ? engine::Color{1.0f, 0.9f - 0.3f * t, 0.3f + 0.5f * t, 1}
                             : engine::Color{0.1f + 0.3f * t, 0.15f, 0.45f - 0.2f * t, 1});
  }
  return out;
}

class PaletteScene : public testing::Test {
 protected:
  explicit PaletteScene(int width = 1080, int height = 1920)
      : app_(app::testing::ReturningPlayer(dir_.path()), {}, width, height) {
    EXPECT_TRUE(app_.started()) << app_.startError();
    engine::Scene& s = scene();
    app::UiAssets assets(app_.app().assetDir(), app_.app().scene());
    app::SceneContext context{s, app_.app().assetDir(), app_.app().config().settings, true, dir_.path()};

    engine::GameObject& root = s.CreateObject("BoardScreen");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 10;
    canvasRect = &canvas.rectTransform();

    board = &s.CreateObject("Board").AddComponent<Board>();
    palette = app::BuildPaletteBar(context, assets, root);
    progress = app::BuildProgressImageSlider(s, assets, root, {560, 56});
    auto& progressRect = engine::RectTransform::Of(*progress.bar);
    progressRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    progressRect.SetAnchoredPosition({0, -90});
    BoardLinks links = board->links();
    links.bottomButtons = palette.bottomButtons;
    board->Connect(std::move(links));
    Frames(1);
  }

  engine::Scene& scene() { return app_.app().scene(); }
  BottomButtons& bar() { return *palette.bottomButtons; }
  SnapScrollRect& snap() { return *bar().scrollRect->gameObject().GetComponent<SnapScrollRect>(); }
  engine::ScrollRect& scroll() { return *bar().scrollRect; }

  // What the board knows of a picture: counts per number (painted, unpainted) and its colours.
  void GiveBoard(const std::vector<engine::Color>& colors, const std::vector<std::pair<int, int>>& counts) {
    std::vector<DataTiles> data;
    for (std::size_t i = 0; i < counts.size(); ++i)
      data.push_back({static_cast<int>(i) + 1, counts[i].first, counts[i].second});
    board->tiles().SetCounts(colors, std::move(data));
  }

  // The board's load of the bar, with the board's own layout for this screen.
  void Load(const std::vector<engine::Color>& colors, std::vector<int> complete = {}, int selected = -1) {
    std::vector<std::pair<int, int>> counts(colors.size(), {0, 10});
    for (int n : complete) counts[static_cast<std::size_t>(n - 1)] = {10, 0};
    if (board->tiles().GetAllDataTiles().size() != colors.size()) GiveBoard(colors, counts);
    BoardLinks links = board->links();
    links.mainCanvasTr = *canvasRect;
    board->Connect(std::move(links));
    board->tiles().SetCounts(colors, board->tiles().GetAllDataTiles());
    bar().completeNumers = std::move(complete);
    bar().selectedNumber = selected;
    bar().LoadButtons(colors, board->GetBottomInfo());
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_.app().StepFrame();
  }
  // Runs script lines; fails the test with the runner's message when one fails.
  void Script(const std::string& lines) { ASSERT_EQ(app_.Run(lines, dir_.path()), 0) << app_.lastError(); }

  engine::GameObject* Find(const std::string& path) { return scene().FindByPath(path); }
  NumberButton& Button(int number) { return *bar().numButtons[static_cast<std::size_t>(number - 1)]; }
  engine::Rect ScreenRect(engine::GameObject& o) { return engine::RectTransform::Of(o).VisibleScreenRect(); }

  app::testing::TempDir dir_;
  app::testing::HeadlessApp app_;
  engine::RectTransform* canvasRect = nullptr;
  Board* board = nullptr;
  app::PaletteBar palette;
  app::PictureProgressBar progress;
};

}  // namespace game::palette_test
