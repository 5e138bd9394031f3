// The palette on the real board screen: a built-in picture opened as the player opens it, its
// numbers picked from the bar, tiles painted by tapping them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/board/board.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "support/scene_lookup.h"

namespace game::palette_test {
namespace {

// A small phone screen keeps the many drawn frames cheap.
class PaletteOnBoard : public testing::Test {
 protected:
  PaletteOnBoard() : app_(dir_.path(), {}, 540, 960) {
    EXPECT_TRUE(app_.started()) << app_.startError();
    // A fresh installation's first-run tutorial would lie over the board.
    app_.app().prefs().SetInt("TutorialEnd", 1);
  }

  void Script(const std::string& lines) { ASSERT_EQ(app_.Run(lines, dir_.path()), 0) << app_.lastError(); }
  Board& board() { return test_support::InstanceOf<Board>(); }
  BottomButtons& bar() { return *board().links().bottomButtons; }
  NumberButton& Button(int number) { return *bar().numButtons[static_cast<std::size_t>(number - 1)]; }

  // The unpainted tiles of a number, in tile order.
  std::vector<Tile*> TilesOf(int number) {
    std::vector<Tile*> out;
    for (Tile* t : board().tiles().all())
      if (t->number == number && !t->isPainted) out.push_back(t);
    return out;
  }
  // The number with the fewest tiles, so that finishing it takes few taps.
  int SmallestNumber() {
    int best = 1;
    for (const DataTiles& d : board().tiles().GetAllDataTiles())
      if (d.NotPainted < board().tiles().GetAllDataTiles()[static_cast<std::size_t>(best - 1)].NotPainted)
        best = d.Number;
    return best;
  }
  void PaintAll(int number) {
    for (Tile* t : TilesOf(number))
      Script("tile " + std::to_string(t->x) + " " + std::to_string(t->y) + "\n");
  }

  app::testing::TempDir dir_;
  app::testing::HeadlessApp app_;
};

TEST_F(PaletteOnBoard, PickingANumberAndPaintingMoveBothBars) {
  Script("open-picture JapanHome 1\nwait 1\nexpect NumberButton_1 active\n");
  const int colours = static_cast<int>(board().tiles().colors().size());
  ASSERT_GE(colours, 2);
  ASSERT_EQ(static_cast<int>(bar().numButtons.size()), colours);
  EXPECT_EQ(GameState::selectedNumber, 1);

  Script("tap NumberButton_2\n");
  EXPECT_EQ(GameState::selectedNumber, 2);
  EXPECT_EQ(GameState::selectedColor, board().tiles().colors()[1]);
  EXPECT_EQ(bar().selectionTr->gameObject().parent(), &Button(2).gameObject());

  const int total = static_cast<int>(board().tiles().all().size());
  Tile* first = TilesOf(2).front();
  Script("tile " + std::to_string(first->x) + " " + std::to_string(first->y) + "\n");
  EXPECT_TRUE(first->isPainted);
  EXPECT_EQ(Button(2).valueSlider, 1);
  EXPECT_EQ(Button(2).progressSlider->value(), 1);
  EXPECT_EQ(test_support::InstanceOf<ProgressImageSlider>().currentValue, 1);
  Script("expect ProgressImageSlider/Painted text \"1\"\nexpect ProgressImageSlider/Total text \"" +
         std::to_string(total) + "\"\n");
}

TEST_F(PaletteOnBoard, AFinishedNumberLeavesTheBarAndStaysGoneOnReopening) {
  Script("open-picture JapanHome 1\nwait 1\n");
  const int number = SmallestNumber();
  Script("tap NumberButton_" + std::to_string(number) + "\n");
  engine::GameObject* cell = Button(number).myGrid.get();
  PaintAll(number);
  // The selection has moved on to the smallest number still to paint; the cell flies off.
  EXPECT_NE(GameState::selectedNumber, number);
  EXPECT_NE(bar().selectionTr->gameObject().parent(), &Button(number).gameObject());
  Script("wait 1.6\n");
  EXPECT_FALSE(cell->activeInHierarchy());

  // Leaving saves the progress; the picture opened again shows no cell for that number.
  Script("tap BackButton\nwait 0.5\nopen-picture JapanHome 1\nwait 0.2\n");
  Script("expect NumberButton_" + std::to_string(number) + " inactive\n");
  EXPECT_TRUE(Button(number).isComplete);
}

}  // namespace
}  // namespace game::palette_test
