/*
 * Checks two progress bars, calling them directly and reading the result back through script
 * lines. The picture bar takes its counts from the board when it is enabled and then counts
 * painted tiles itself, while the level bar gets its counts from two callbacks. Either way the
 * counts have to be in place before EnableSlider is called.
 */
#include "engine/i18n/translator.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/board/palette/palette_scene.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/palette/progress_slider.h"
#include "support/scene_lookup.h"

namespace game::palette_test {
namespace {

using ProgressBarsTest = PaletteScene;

TEST_F(ProgressBarsTest, PictureBarShowsPaintedOfAllAndGrowsWithEachTile) {
  // 120 tiles in three numbers, 20 of them painted.
  GiveBoard(Colours(3), {{5, 45}, {15, 25}, {0, 30}});
  ProgressImageSlider& bar = *progress.controller;
  Script("expect /BoardScreen/PictureProgress/ProgressImageSlider inactive\n");
  bar.EnableSlider();
  Script(
      "expect ProgressImageSlider active\n"
      "expect ProgressImageSlider/Painted text \"20\"\n"
      "expect ProgressImageSlider/Total text \"120\"\n");
  EXPECT_EQ(bar.slider->maxValue(), 120);
  EXPECT_EQ(bar.slider->value(), 20);
  // The board's counts stay as they were, so the steps from 20 to 23 come from the bar's own
  // count.
  for (int i = 0; i < 3; ++i) bar.ChangeValueSlider();
  EXPECT_EQ(bar.currentValue, 23);
  EXPECT_EQ(bar.slider->value(), 23);
  Script("expect ProgressImageSlider/Painted text \"23\"\n");

  // The next picture starts from its own counts, not from where the last one stopped.
  GiveBoard(Colours(1), {{0, 4}});
  // Enabling again has to replace both the old maximum of 120 and the running value of 23.
  bar.EnableSlider();
  Script("expect ProgressImageSlider/Painted text \"0\"\nexpect ProgressImageSlider/Total text \"4\"\n");
  bar.DisableSlider();
  Script("expect /BoardScreen/PictureProgress/ProgressImageSlider inactive\n");
}

TEST(ProgressSliderText, ReadsDoneAndLeft) {
  struct Case {
    int complete, total;
    const char* text;
  } cases[] = {{3, 10, "Done 3 / Left 7"},
               {0, 10, "Done 0 / Left 10"},
               {10, 10, "Done 10 / Left 0"},
               {0, 0, "Done 0 / Left 0"}};
  // The second argument is the total, not the remainder, so 3 of 10 reads as 7 left.
  for (const Case& c : cases)
    EXPECT_EQ(engine::Translator().Translate(ProgressSlider::FormatProgress(c.complete, c.total)), c.text);
}

TEST_F(ProgressBarsTest, LevelBarShowsItsShareAndText) {
  // The home screen's bar, the scene's one ProgressSlider.
  ASSERT_NE(ProgressSlider::TryInstance(), nullptr);
  ProgressSlider& bar = test_support::InstanceOf<ProgressSlider>();
  // Both callbacks are set before EnableSlider, which needs them: 3 of 10 gives the 0.3 share
  // checked below.
  bar.countCompleteLevels = [] { return 3; };
  bar.countLevels = [] { return 10; };
  bar.EnableSlider();
  Script("expect ProgressSlider text \"Done 3 / Left 7\"\n");
  EXPECT_FLOAT_EQ(bar.slider->normalizedValue(), 0.3f);
  bar.DisableSlider();
  Script("expect ProgressSlider inactive\n");
}

}  // namespace
}  // namespace game::palette_test
