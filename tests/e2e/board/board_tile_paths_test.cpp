// Scripts address the board's tiles by path, though tiles are no scene objects: "Tile_X_Y" under
// the board, active while unpainted, tapped where a player would touch it, shown in the dump.
#include <fstream>
#include <nlohmann/json.hpp>

#include "board_scene.h"

namespace board_e2e {
namespace {

TEST_F(BoardScene, ScriptsFindTapAndCheckTilesByPath) {
  Start(360, 640);
  Script(
      "open-picture JapanHome 1\n"
      "expect Tile_0_0 active\n"
      "expect Board/Tile_2_17 text \"2\"\n"
      "expect /BoardScreen/BoardWorld/Board/Tile_1_0 text \"1\"\n"
      "tap Tile_0_0\n"
      "expect Tile_0_0 inactive\n"
      "expect Board/Tile_0_0 inactive\n"
      "expect-count painted 1\n");
  EXPECT_TRUE(Painted(0, 0));
  // A tap on a tile of another number marks it instead of painting it.
  Script("tap Tile_2_17\n");
  EXPECT_FALSE(Painted(2, 17));

  struct Failing {
    const char* script;
    const char* reason;
  } failing[] = {
      {"tap Tile_0_0\n",
       "no active object matches \"Tile_0_0\" (inactive: /BoardScreen/BoardWorld/Board/Tile_0_0)"},
      {"expect Tile_0_0 active\n", "no active object matches"},
      {"expect Tile_1_0 inactive\n", "/BoardScreen/BoardWorld/Board/Tile_1_0 is active"},
      {"expect Tile_31_31 active\n", "no object matches \"Tile_31_31\""},
      {"expect Tile_32_0 active\n", "no object matches"},
      {"expect Tile_01_0 active\n", "no object matches"},
      {"expect Palette/Tile_1_0 active\n", "no object matches"},
      {"expect /Board/Tile_1_0 active\n", "no object matches"},
      {"expect Tile_1_0 text \"2\"\n", "shows \"1\", expected \"2\""},
  };
  for (const Failing& f : failing) {
    SCOPED_TRACE(f.script);
    ScriptFails(f.script, f.reason);
  }

  // The dump lists every tile under the board, with its state and where it is on screen.
  Script("dump out/scene.json\n");
  std::ifstream in(dir_ / "out/scene.json");
  const auto dump = nlohmann::json::parse(in);
  int tiles = 0, marked = 0;
  nlohmann::json painted, unpainted;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"].get<std::string>();
    if (path.find("/BoardScreen/BoardWorld/Board/Tile_") != 0) continue;
    ++tiles;
    marked += o["errorMark"].get<bool>();
    if (path.ends_with("/Tile_0_0")) painted = o;
    if (path.ends_with("/Tile_1_0")) unpainted = o;
  }
  EXPECT_EQ(tiles, STRIPES_TILES);
  EXPECT_EQ(marked, 1);
  EXPECT_FALSE(painted["active"].get<bool>());
  EXPECT_TRUE(unpainted["active"].get<bool>());
  EXPECT_EQ(unpainted["text"], "1");
  ASSERT_TRUE(unpainted.contains("rect"));
  // Neighbours in a row stand a tile's width apart on screen.
  EXPECT_NEAR(unpainted["rect"]["x"].get<float>() - painted["rect"]["x"].get<float>(),
              unpainted["rect"]["width"].get<float>(), 0.01f);
}

}  // namespace
}  // namespace board_e2e
