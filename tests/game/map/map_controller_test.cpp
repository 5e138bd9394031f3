// The map's stored progression and the map view's part beside the board, on a bare scene with a
// store on disk (the end-to-end suites in tests/e2e/map drive the real map through scripts).
#include "game/map/map_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "game/core/platform.h"
#include "game/core/pref_keys.h"
#include "game/map/level_key.h"
#include "game/map/map_beside_board.h"

namespace game {
namespace {

struct MapStoreTest : testing::Test {
  MapStoreTest() {
    folder = std::filesystem::path(testing::TempDir()) /
             ("map_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    scene.time().SetFixedStep(1.0 / 60);
    prefs = &scene.AddService<engine::Prefs>(engine::Prefs::Open(StorePath()));
    binding = std::make_unique<Platform::Binding>(Platform::Bind(scene));
  }
  ~MapStoreTest() override {
    for (auto& root : std::vector(scene.roots())) scene.DestroyImmediate(*root);
  }

  std::string StorePath() const { return (folder / "prefs.db").string(); }
  // What a second reader finds on disk.
  std::unique_ptr<engine::Prefs> OnDisk() const { return engine::Prefs::Open(StorePath()); }
  void Frame() {
    scene.Step(1.0 / 60);
    scene.EndFrame();
  }

  std::filesystem::path folder;
  engine::Scene scene;
  engine::Prefs* prefs = nullptr;
  std::unique_ptr<Platform::Binding> binding;
};

// A level's state is an int under its name: 0 and anything below is locked, 1 open, any other
// value complete (the game writes 0, 1 or 2 only).
TEST_F(MapStoreTest, StoredStatesReadAsTheLevelsState) {
  struct Case {
    int stored;
    StateLevel state;
  } cases[] = {{0, StateLevel::Disable},
               {-3, StateLevel::Disable},
               {1, StateLevel::Active},
               {2, StateLevel::Complete},
               {7, StateLevel::Complete}};
  EXPECT_EQ(MapController::LoadStateLevel(LevelKey::SeaTower), StateLevel::Disable) << "nothing stored";
  for (const Case& c : cases) {
    prefs->SetInt("SeaTower", c.stored);
    EXPECT_EQ(MapController::LoadStateLevel(LevelKey::SeaTower), c.state) << c.stored;
  }
}

// Every stored change reaches the disk at once: a kill right after it loses nothing.
TEST_F(MapStoreTest, StateAndCurrentLevelAreOnDiskAtOnce) {
  EXPECT_FALSE(MapController::HasKeyCurrentLevel());
  MapController::SaveStateLevel(LevelKey::BeachClub, StateLevel::Active);
  MapController::SaveCurrentLevel(LevelKey::BeachClub);
  EXPECT_TRUE(MapController::HasKeyCurrentLevel());
  EXPECT_EQ(MapController::LoadKeyCurrentLevel(), "BeachClub");
  auto disk = OnDisk();
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->GetInt("BeachClub", -1), static_cast<int>(StateLevel::Active));
  EXPECT_EQ(disk->GetString(MapController::KEY_CURRENT_LEVEL), "BeachClub");
}

// Only pictures 1 .. count whose status is "complete" count; one being painted, one of another
// level or one past the count does not.
TEST_F(MapStoreTest, CompletePicturesCountOnlyFinishedOnesOfTheLevel) {
  prefs->SetString(keys::ItemStatus("JapanHome_1"), "complete");
  prefs->SetString(keys::ItemStatus("JapanHome_2"), "painting");
  prefs->SetString(keys::ItemStatus("JapanHome_3"), "complete");
  prefs->SetString(keys::ItemStatus("JapanHome_9"), "complete");
  prefs->SetString(keys::ItemStatus("BeachClub_2"), "complete");
  EXPECT_EQ(MapController::CountCompletePictures(LevelKey::JapanHome, 4), 2);
  EXPECT_EQ(MapController::CountCompletePictures(LevelKey::JapanHome, 9), 3);
  EXPECT_EQ(MapController::CountCompletePictures(LevelKey::BeachClub, 4), 1);
  EXPECT_EQ(MapController::CountCompletePictures(LevelKey::SeaTower, 4), 0);
}

// Without the game controller's link the map still answers: no pictures, five left to open the next.
TEST_F(MapStoreTest, AnUnlinkedMapFallsBackToItsDefaults) {
  engine::GameObject& object = scene.CreateObject("MapController");
  auto& map = object.AddComponent<MapController>();
  EXPECT_EQ(map.GetCountFinishItemsBeforeOpenNextLevel(),
            MapController::DEFAULT_COUNT_FINISH_ITEMS_BEFORE_OPEN_NEXT_LEVEL);
  EXPECT_EQ(map.GetCountColorImages(LevelKey::BeachClub), 0) << "no built-in sets in this scene";
  map.gameLink.countFinishItemsBeforeOpenNextLevel = [] { return 2; };
  map.gameLink.getCountColorImages = [](LevelKey key) { return key == LevelKey::BeachClub ? 40 : 30; };
  EXPECT_EQ(map.GetCountFinishItemsBeforeOpenNextLevel(), 2);
  EXPECT_EQ(map.GetCountColorImages(LevelKey::BeachClub), 40);
  EXPECT_EQ(map.GetCountColorImages(LevelKey::TreeFarm), 30);
}

// The map view's camera draws nothing while the board screen is open, and draws again once it closes.
TEST_F(MapStoreTest, TheMapsCameraRestsWhileTheBoardScreenIsOpen) {
  engine::GameObject& board = scene.CreateObject("BoardScreen");
  board.SetActive(false);
  engine::GameObject& view = scene.CreateObject("MapView");
  auto& camera = view.AddComponent<engine::Camera>();
  view.AddComponent<MapBesideBoard>().camera = engine::Ref<engine::Camera>(camera);
  Frame();
  EXPECT_TRUE(camera.enabled());
  board.SetActive(true);
  Frame();
  EXPECT_FALSE(camera.enabled());
  board.SetActive(false);
  Frame();
  EXPECT_TRUE(camera.enabled());
}

}  // namespace
}  // namespace game
