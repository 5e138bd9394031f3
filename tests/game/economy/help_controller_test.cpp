#include "game/economy/help_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <utility>

#include "engine/render/camera.h"
#include "game/board/board.h"
#include "game/board/help_connection.h"
#include "game/board/main_camera.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "game/economy/booster_fixture.h"

namespace game::economy_test {
namespace {

// The board's list of unpainted tiles, filled by hand: the help reads only that list, the tiles'
// numbers and positions, and moves the board camera.
struct HelpTest : BoosterFixture {
  HelpTest() {
    engine::GameObject& camObject = scene.CreateObject("BoardCamera");
    camObject.transform().SetPosition({0, 0, -10});
    camera = &camObject.AddComponent<engine::Camera>();
    mainCam = &camObject.AddComponent<MainCamera>();
    mainCam->mainCamera = *camera;
    // Never shown, so it never loads a picture: only its list is used.
    engine::GameObject& boardObject = scene.CreateObject("Board");
    boardObject.SetActive(false);
    board = &boardObject.AddComponent<Board>();
    mainCam->board = board;
    Build();
    ConnectHelp(*help, *board, *mainCam);
    Frame();
  }

  // A tile of the board, which stands at the origin: its centre is at ((x + 0.5), (y + 0.5)) tiles.
  Tile& AddTile(int x, int y, int number, bool painted = false) {
    Tile& tile = records.emplace_back();
    tile.board = board;
    tile.x = x;
    tile.y = y;
    tile.number = number;
    tile.isPainted = painted;
    if (!painted) board->GetNotPaintedTiles().push_back(&tile);
    return tile;
  }

  // Where the camera's glide ends.
  std::pair<float, float> HelpAndSettle() {
    helpButton->onClick.Invoke();
    for (int i = 0; i < 30; ++i) Frame();
    engine::Vec3 p = camera->transform().position();
    return {p.x, p.y};
  }

  engine::Camera* camera = nullptr;
  MainCamera* mainCam = nullptr;
  Board* board = nullptr;
  std::deque<Tile> records;
};

}  // namespace

TEST_F(HelpTest, GlidesToARandomUnpaintedTileOfTheSelectedNumberAndZoomsIn) {
  AddTile(0, 0, 1);
  AddTile(3, 0, 2);
  AddTile(5, 7, 2);
  AddTile(9, 9, 1);
  AddTile(4, 4, 2, /*painted=*/true);
  GameState::selectedNumber = 2;
  std::set<std::pair<int, int>> visited;
  help->freeHelps = 100;
  for (int i = 0; i < 40; ++i) {
    auto [x, y] = HelpAndSettle();
    const int tx = static_cast<int>(std::lround(x / Tile::size - 0.5f)),
              ty = static_cast<int>(std::lround(y / Tile::size - 0.5f));
    EXPECT_NEAR(x, (tx + 0.5f) * Tile::size, 1e-4f);
    EXPECT_NEAR(y, (ty + 0.5f) * Tile::size, 1e-4f);
    visited.insert({tx, ty});
  }
  // Only the two unpainted tiles of number 2, and both of them over forty helps.
  EXPECT_EQ(visited, (std::set<std::pair<int, int>>{{3, 0}, {5, 7}}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, MainCamera::MOVE_SIZE);
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
  // Each help spends one, and the counter shows what is left.
  EXPECT_EQ(help->freeHelps, 60);
  EXPECT_EQ(Label(helpButton).text, "60");
}

TEST_F(HelpTest, WithTheSelectedNumberFullyPaintedTheCameraStaysWhereItIs) {
  AddTile(1, 1, 1);
  AddTile(2, 2, 3, /*painted=*/true);
  GameState::selectedNumber = 3;
  camera->transform().SetPosition({0.5f, 0.25f, -10});
  camera->orthographicSize = 2;
  auto [x, y] = HelpAndSettle();
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.25f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
  EXPECT_EQ(help->freeHelps, 7);
}

}  // namespace game::economy_test
