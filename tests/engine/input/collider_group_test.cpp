#include "engine/input/collider_group.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/collider_world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr int SIDE = 128;

// A board of 128 x 128 unit tiles centred on the world origin, every tile with its own collider,
// as the colouring board builds them.
struct ColliderGroupTest : testing::Test {
  ColliderGroupTest() {
    scene.time().SetFixedStep(1.0 / 60.0);
    auto& screen = scene.AddService(std::make_unique<Screen>());
    screen.width = 1280;
    screen.height = 1280;
    GameObject& cam = scene.CreateObject("Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 80;  // 8 pixels per unit: the whole board in view, with a margin
    board = &scene.CreateObject("Board");
    group = &board->AddComponent<ColliderGroup>();
    tiles.reserve(SIDE * SIDE);
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x) {
        GameObject& t = scene.CreateObject(std::to_string(x) + "," + std::to_string(y), board);
        t.transform().SetLocalPosition({static_cast<float>(x) - 63.5f, static_cast<float>(y) - 63.5f, 0});
        t.AddComponent<BoxCollider2D>();
        tiles.push_back(&t);
      }
  }
  GameObject* TileAt(Vec2 screen) {
    BoxCollider2D* hit = ColliderWorld::Of(scene).Raycast(screen);
    return hit ? &hit->gameObject() : nullptr;
  }
  GameObject* Tile(int x, int y) { return tiles[static_cast<size_t>(y * SIDE + x)]; }
  static Vec2 ToScreen(Vec2 world) { return {640 + world.x * 8, 640 - world.y * 8}; }
  // The screen pixel at the centre of tile (x, y) for the unmoved board.
  static Vec2 Centre(int x, int y) {
    return ToScreen({static_cast<float>(x) - 63.5f, static_cast<float>(y) - 63.5f});
  }

  Scene scene;
  Camera* camera = nullptr;
  GameObject* board = nullptr;
  ColliderGroup* group = nullptr;
  std::vector<GameObject*> tiles;
};

TEST_F(ColliderGroupTest, FindsTheRightTileAmongSixteenThousandWithoutScanningThem) {
  EXPECT_EQ(ColliderWorld::Of(scene).looseCount(), 0);
  EXPECT_EQ(group->indexedCount(), SIDE * SIDE);
  struct Case {
    int x, y;
  } cases[] = {{0, 0}, {127, 127}, {0, 127}, {64, 63}, {17, 101}};
  for (const Case& c : cases) EXPECT_EQ(TileAt(Centre(c.x, c.y)), Tile(c.x, c.y)) << c.x << "," << c.y;
  // Just inside the lower-left corner of tile (10, 20), and off the board.
  EXPECT_EQ(TileAt(Centre(10, 20) + Vec2{-3.5f, 3.5f}), Tile(10, 20));
  EXPECT_EQ(TileAt({1, 1}), nullptr);
}

TEST_F(ColliderGroupTest, MovingOrScalingTheBoardNeedsNoRebuildAndZPicksTheTopmost) {
  group->indexedCount();
  board->transform().SetLocalPosition({10, -5, 0});
  board->transform().SetLocalScale({2, 2, 1});
  EXPECT_FALSE(group->dirty());
  // Tile (63, 63) sits at local (-0.5, -0.5): now world (9, -6), two units wide.
  EXPECT_EQ(TileAt(ToScreen({9, -6})), Tile(63, 63));
  EXPECT_EQ(TileAt(ToScreen({9.9f, -5.1f})), Tile(63, 63));
  EXPECT_EQ(TileAt(ToScreen({10.1f, -6})), Tile(64, 63));

  // Two tiles made to overlap: the one nearer the camera (lower z) wins, by its current z.
  board->transform().SetLocalPosition({0, 0, 0});
  board->transform().SetLocalScale({1, 1, 1});
  Tile(5, 5)->GetComponent<BoxCollider2D>()->SetSize({3, 3});  // reaches over tile (6, 5)
  EXPECT_EQ(TileAt(Centre(6, 5)), Tile(6, 5));                 // same z: (6, 5) was enabled later
  Tile(5, 5)->transform().SetLocalPosition({5 - 63.5f, 5 - 63.5f, -1});
  EXPECT_EQ(TileAt(Centre(6, 5)), Tile(5, 5));
}

TEST_F(ColliderGroupTest, DisabledTilesDropOutAndTheGroupLeavingHandsItsTilesOn) {
  Tile(3, 4)->SetActive(false);
  EXPECT_EQ(TileAt(Centre(3, 4)), nullptr);
  EXPECT_EQ(group->indexedCount(), SIDE * SIDE - 1);
  Tile(3, 4)->SetActive(true);
  EXPECT_EQ(TileAt(Centre(3, 4)), Tile(3, 4));

  // Without its group the tiles still answer, each on its own.
  group->SetEnabled(false);
  EXPECT_EQ(ColliderWorld::Of(scene).looseCount(), SIDE * SIDE);
  EXPECT_EQ(TileAt(Centre(8, 9)), Tile(8, 9));
  group->SetEnabled(true);
  EXPECT_EQ(ColliderWorld::Of(scene).looseCount(), 0);
  EXPECT_EQ(TileAt(Centre(8, 9)), Tile(8, 9));

  // Hiding the board takes every tile out at once; destroying it leaves nothing behind.
  board->SetActive(false);
  EXPECT_EQ(TileAt(Centre(8, 9)), nullptr);
  board->SetActive(true);
  scene.Destroy(*board);
  scene.Step(1.0 / 60.0);
  scene.EndFrame();
  EXPECT_EQ(TileAt(Centre(8, 9)), nullptr);
  EXPECT_EQ(ColliderWorld::Of(scene).looseCount(), 0);
}

}  // namespace
}  // namespace engine
