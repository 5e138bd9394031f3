/*
 * Runs short scripts against a headless app, parses the scene.json that each one ends with, and
 * checks its board counts, world objects and camera zoom. A test calls Start first, since that
 * builds the app and the runner that Dump needs. The same app lives through the whole test, so
 * each Dump carries on from the state the previous one left, and comparing two dumps depends on
 * their order.
 */
#include "app/script/scene_dump.h"

#include <gtest/gtest.h>

#include "app/app_test_support.h"

namespace app {
namespace {

using testing::ReadText;
using testing::TempDir;

// The board of a shipped picture, on a small phone or desktop screen, the tutorial done.
class SceneDumpTest : public ::testing::Test {
 protected:
  void Start(bool mobile) {
    AppConfig config;
    config.headless = true;
    config.dataDir = dir_ / "data";
    config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    config.screenWidth = 360;
    config.screenHeight = 640;
    config.mobile = mobile;
    config.prefs = {{"TutorialEnd", 1}};
    app_ = std::make_unique<App>(std::move(config));
    std::string error;
    ASSERT_TRUE(app_->Start(error)) << error;
    runner_ = std::make_unique<ScriptRunner>(*app_);
  }
  nlohmann::json Dump(const std::string& script) {
    // The dump line is added last, so the file shows the scene after the whole script. The newline
    // before it closes the caller's last line.
    EXPECT_EQ(runner_->Run(script + "\ndump scene.json\n", dir_.path()), 0) << runner_->lastError();
    return nlohmann::json::parse(ReadText(dir_ / "scene.json"));
  }
  // Returns the first object whose path ends with the suffix. A leading slash in the suffix makes
  // it match a whole name. The reference points into the dump, so the dump must outlive it.
  static const nlohmann::json& Object(const nlohmann::json& dump, const std::string& suffix) {
    for (const auto& o : dump["objects"])
      if (o["path"].get<std::string>().ends_with(suffix)) return o;
    // Static, so the reference returned for a missing object stays valid after the call.
    static const nlohmann::json none;
    ADD_FAILURE() << "no object " << suffix;
    return none;
  }
  float BoardZoom(const nlohmann::json& dump) { return Object(dump, "/BoardCamera")["orthographicSize"]; }

  // Members are destroyed in reverse order: the runner before the app it was built on, and the
  // folder with the app's data last.
  TempDir dir_;
  std::unique_ptr<App> app_;
  std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(SceneDumpTest, WorldObjectsCamerasAndTheBoardCounts) {
  Start(false);
  EXPECT_TRUE(Dump("frames 1")["board"].is_null()) << "no picture open";
  nlohmann::json before = Dump("open-picture JapanHome 4");
  const int tiles = before["board"]["tiles"];
  EXPECT_GT(tiles, 0);
  EXPECT_EQ(before["board"]["unpainted"], tiles);

  // The first tile: a world object with its place, size and its label's alpha.
  const nlohmann::json* tile = nullptr;
  for (const auto& o : before["objects"])
    if (!tile && o["path"].get<std::string>().find("/Tile_") != std::string::npos) tile = &o;
  ASSERT_TRUE(tile);
  EXPECT_EQ((*tile)["position"].size(), 3u);
  EXPECT_EQ((*tile)["scale"], (nlohmann::json{1.0, 1.0, 1.0}));
  EXPECT_EQ((*tile)["alpha"], 1.0);
  EXPECT_FALSE(Object(before, "/BackButton").contains("position")) << "interface objects have rectangles";
  EXPECT_EQ(Object(before, "/BoardCamera")["position"][2], -10.0);

  std::string name = (*tile)["path"].get<std::string>();
  // The marker is six characters long, so a path ending in "/Tile_12_7" leaves "12_7", which
  // splits into x "12" and y "7".
  name = name.substr(name.rfind("/Tile_") + 6);
  const std::string x = name.substr(0, name.find('_')), y = name.substr(name.find('_') + 1);
  nlohmann::json after = Dump("tile " + x + " " + y + "\nexpect-count painted 1\nexpect-count unpainted " +
                              std::to_string(tiles - 1) + "\nexpect-count tiles " + std::to_string(tiles));
  EXPECT_EQ(after["board"]["painted"], 1);
  EXPECT_EQ(runner_->Run("expect-count painted 2\n", dir_.path()), ScriptRunner::FAILED);
  EXPECT_EQ(runner_->lastError(), "line 1: expect-count: the board counts 1 painted, expected 2");

  // On desktop the wheel zooms the board.
  EXPECT_LT(BoardZoom(Dump("wheel 180 300 3")), BoardZoom(after) * 0.9f);
}

// A phone has no wheel: its zoom component is off and two fingers zoom instead.
TEST_F(SceneDumpTest, OnAPhoneTwoFingersZoomTheBoard) {
  Start(true);
  const float zoom = BoardZoom(Dump("open-picture JapanHome 4"));
  EXPECT_FLOAT_EQ(BoardZoom(Dump("wheel 180 300 3")), zoom);
  // The fingers start 160 apart (100 to 260) and end 320 apart (20 to 340). Spreading them zooms
  // in, which makes the camera's orthographic size smaller.
  nlohmann::json pinched = Dump(
      "finger-down 1 100 300\nfinger-down 2 260 300\nfinger-move 2 340 300\n"
      "finger-move 1 20 300\nfinger-up 1 20 300\nfinger-up 2 340 300");
  EXPECT_LT(BoardZoom(pinched), zoom * 0.9f);
}

}  // namespace
}  // namespace app
