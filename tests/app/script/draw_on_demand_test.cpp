#include <gtest/gtest.h>

#include "app/app_test_support.h"
#include "engine/image/image_codec.h"

namespace app {
namespace {

using testing::ReadText;
using testing::TempDir;

// A headless run rasterises only the frames a screenshot reads. The scene must not be able to tell:
// the same script gives the same dump and the same pictures as a run that draws every frame.
class DrawOnDemandTest : public ::testing::Test {
 protected:
  struct Run {
    std::string dump;
    std::vector<std::shared_ptr<engine::Texture>> shots;
    App::DrawCounts counts;
  };

  Run RunScript(bool drawEveryFrame) {
    TempDir dir;
    AppConfig config;
    config.headless = true;
    config.dataDir = dir / "data";
    config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    config.screenWidth = 360;
    config.screenHeight = 640;
    config.drawEveryFrame = drawEveryFrame;
    App app(std::move(config));
    std::string error;
    EXPECT_TRUE(app.Start(error)) << error;
    EXPECT_EQ(app.drawsEveryFrame(), drawEveryFrame);
    ScriptRunner runner(app);
    // Shots after the first frame, after a long wait, after a tap (the frames of Settle), and
    // after lines that step no frame themselves.
    EXPECT_EQ(runner.Run(R"(
      screenshot 0.png
      open-picture JapanHome 4
      wait 1.4
      screenshot 1.png
      tap TutorialWindow/CloseButton
      screenshot 2.png
      wait 0.35
      prefs store.json
      expect BoardScreen active
      screenshot 3.png
      wheel 180 300 3
      drag 100 300 200 350 0.2
      dump scene.json
      screenshot 4.png
    )",
                         dir.path()),
              0)
        << runner.lastError();
    Run run;
    run.counts = app.drawCounts();
    run.dump = ReadText(dir / "scene.json");
    for (int i = 0; i <= 4; ++i) {
      auto shot = engine::LoadImageFile(dir / (std::to_string(i) + ".png"));
      EXPECT_TRUE(shot) << shot.error();
      run.shots.push_back(std::move(shot).value_or(nullptr));
    }
    return run;
  }
};

TEST_F(DrawOnDemandTest, DumpAndScreenshotsMatchARunThatDrawsEveryFrame) {
  Run onDemand = RunScript(false);
  Run everyFrame = RunScript(true);
  EXPECT_FALSE(onDemand.dump.empty());
  EXPECT_EQ(onDemand.dump, everyFrame.dump);
  ASSERT_EQ(onDemand.shots.size(), everyFrame.shots.size());
  for (std::size_t i = 0; i < onDemand.shots.size(); ++i) {
    const auto &a = onDemand.shots[i], &b = everyFrame.shots[i];
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());
    EXPECT_TRUE(std::equal(a->data(), a->data() + a->width() * a->height() * 4, b->data()))
        << "screenshot " << i << " differs";
  }
  // Each shot's frame was rasterised as it was stepped (none drawn again afterwards), and few others (a drag
  // draws its frames).
  EXPECT_EQ(onDemand.counts.redrawn, 0);
  EXPECT_LT(onDemand.counts.rasterised * 4, everyFrame.counts.rasterised);
  // The shots are of different moments, not one stale picture.
  EXPECT_FALSE(std::equal(onDemand.shots[0]->data(), onDemand.shots[0]->data() + 360 * 640 * 4,
                          onDemand.shots[1]->data()));
}

}  // namespace
}  // namespace app
