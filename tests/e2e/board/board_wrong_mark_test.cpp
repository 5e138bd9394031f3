// The wrong-number mark through the real scene: a tap on an unpainted tile of another number marks
// it (tinted with the selected colour at half strength, its number red, a vibration on a phone
// with vibration on); painting it clears the mark; strokes and pans never mark; the last 20 stay.

#include <fstream>

#include "board_scene.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/text_label.h"

namespace board_e2e {
namespace {

class WrongMark : public BoardScene {
 protected:
  void SetUp() override {
    MakeAssets(dir_ / "assets");
    app::testing::ReturningPlayer(dataDir());
    Start(360, 640);
  }
  bool Marked(int x, int y) { return TileAt(x, y).isErrored; }
  int ErrorQuads() {
    return board().layers().errorMesh() ? board().layers().errorMesh()->vertexCount() / 4 : -1;
  }
};

TEST_F(WrongMark, ATapOnAnotherNumberMarksItUntilItIsPainted) {
  // Red (1) is selected; (2, 17) is blue.
  Script("open-picture JapanHome 1\ntile 2 17\n");
  ASSERT_TRUE(Marked(2, 17));
  EXPECT_FALSE(Painted(2, 17));
  EXPECT_EQ(ErrorQuads(), 1);
  const engine::Color tint = board().marks().ErrorColor(TileAt(2, 17));
  EXPECT_EQ(tint.r, RED.r);
  EXPECT_FLOAT_EQ(tint.a, 0.5f);
  const engine::Color label = board().marks().LabelColor(TileAt(2, 17));
  EXPECT_GT(label.r, 0.7f);
  EXPECT_LT(label.g, 0.3f);
  Script("dump out/scene.json\n");
  std::ifstream in(dir_ / "out/scene.json");
  const auto dump = nlohmann::json::parse(in);
  int marked = 0, tiles = 0;
  for (const auto& o : dump["objects"])
    if (o.contains("errorMark") && o["path"].get<std::string>().find("/Board/Tile_") != std::string::npos) {
      ++tiles;
      marked += o["errorMark"].get<bool>();
    }
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(tiles, STRIPES_TILES);

  // Painted with its own number: the mark goes, and the label's own colour comes back.
  Script("tap NumberButton_2\ntile 2 17\n");
  EXPECT_TRUE(Painted(2, 17));
  EXPECT_FALSE(Marked(2, 17));
  EXPECT_EQ(ErrorQuads(), 0);
  EXPECT_NE(board().marks().LabelColor(TileAt(2, 17)), label);
}

TEST_F(WrongMark, StrokesAndPansNeverMark) {
  Script("open-picture JapanHome 1\n");
  // A stroke from red (0, 17) over blue (2, 17) to red (3, 17); a pan that starts on blue (5, 17).
  Script("drag " + At(0, 17) + " " + At(3, 17) + " 0.4\n");
  EXPECT_TRUE(Painted(0, 17));
  EXPECT_FALSE(Marked(2, 17));
  Script("drag " + At(5, 17) + " " + At(8, 17) + " 0.4\n");
  EXPECT_FALSE(Marked(5, 17));
  EXPECT_EQ(ErrorQuads(), 0);
}

TEST_F(WrongMark, OnlyTheLastTwentyStayMarkedAndAPhoneVibratesAtMostFiveTimesASecond) {
  game_.reset();
  dataName_ = "phone";
  app::testing::ReturningPlayer(dataDir());
  SetMobile(true);
  Start(360, 640);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<std::string> lines;
  auto listener = engine::Log::Listen([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  // Blue tiles of rows 18, 17 and 16 (x % 3 == 2), tapped one after the other (each tap is 2 frames).
  std::string taps = "set-pref vibration_enabled int 1\nopen-picture JapanHome 1\n";
  std::vector<std::pair<int, int>> blue;
  for (int y = 18; y >= 16; --y)
    for (int x = 2; x < 32 && blue.size() < 21; x += 3) blue.emplace_back(x, y);
  Script(taps);
  // A phone's tap is a finger.
  for (const auto& [x, y] : blue) Script("finger-down 1 " + At(x, y) + "\nfinger-up 1 " + At(x, y) + "\n");
  ASSERT_EQ(blue.size(), 21u);
  EXPECT_EQ(board().marks().errorTiles().size(), 20u);
  EXPECT_FALSE(Marked(blue[0].first, blue[0].second)) << "the oldest mark went";
  EXPECT_TRUE(Marked(blue[20].first, blue[20].second));
  EXPECT_EQ(ErrorQuads(), 20);
  const auto vibrations = std::count(lines.begin(), lines.end(), "Device: vibrate");
  EXPECT_GE(vibrations, 4);
  EXPECT_LT(vibrations, 21) << "taps 2 frames apart vibrate at most once per 0.2 s";
}

}  // namespace
}  // namespace board_e2e
