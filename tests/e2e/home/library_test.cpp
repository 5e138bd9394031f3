// The home screen's library: its grid for the screen, the locks of its thumbnails and what each
// thumbnail shows; the own-works tab with every kind of picture.

#include "engine/files/atomic_file.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "home_scene.h"

namespace home_e2e {
namespace {

TEST_F(HomeScene, TheGridFollowsTheScreensShape) {
  struct Case {
    int width, height, columns;
    float cellSize, side;
  };
  // Canvas width 720 and 1706.7 units; the columns are 60 units apart.
  for (const Case& c :
       {Case{1080, 1920, 2, 330, 297}, Case{1440, 1080, 4, (1440.0f / 1080 * 1280 - 180) / 4, 330}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Start(true, c.width, c.height);
    Script("tap StartGameButton\n");
    EXPECT_EQ(controller().column, c.columns);
    EXPECT_NEAR(controller().cellSize, c.cellSize, 0.01f);
    for (auto* grid : {controller().gridLayout.get(), controller().myWorkGridLayout.get()}) {
      EXPECT_EQ(grid->columns, c.columns);
      EXPECT_EQ(grid->cellSize, (engine::Vec2{300, 400}));
    }
    EXPECT_NEAR(engine::RectTransform::Of(Item("4").image->gameObject()).size().x, c.side, 0.01f);
    // The picture is drawn pixel-sharp.
    EXPECT_FALSE(Item("4").image->sprite.texture->linearFilter);
  }
}

TEST_F(HomeScene, LocksFollowThePositionsAndTheAdvertLockedPicture) {
  Start();
  Script(
      "tap StartGameButton\nexpect LibraryGrid/LibraryItem_7/AdLocked active\n"
      "expect LibraryGrid/LibraryItem_1/PriceSubstrate inactive\n");
  // Picture 7 (position 6) is locked by a video, so the prices fall on positions 13, 20, 27.
  for (int n = 1; n <= PICTURES; ++n) {
    SCOPED_TRACE(n);
    game::LibraryItem& item = Item(std::to_string(n));
    EXPECT_EQ(item.videoToUnlock, n == 7);
    const bool priced = n == 14 || n == 21 || n == 28;
    EXPECT_EQ(item.IsPriceLevel, priced);
    EXPECT_EQ(item.priceSubstrate->activeSelf(), priced);
    EXPECT_FALSE(item.videoToUnlock && item.priceSubstrate->activeSelf()) << "one badge at most";
  }
  EXPECT_EQ(Item("14").priceText->text, "100");
}

TEST_F(HomeScene, APricedPictureOpensForItsGoldOnceAndThenForFree) {
  Start();
  Script("set-pref Gold int 99\ntap StartGameButton\n");
  Item("14").OnClick();
  Script("frames 2\nexpect BoardScreen inactive\nexpect-pref Gold 99\n");
  EXPECT_FALSE(prefs().HasKey("IsBuyJapanHome14"));

  Script("set-pref Gold int 100\n");
  Item("14").OnClick();
  Script(
      "frames 2\nexpect BoardScreen active\nexpect-pref Gold 0\nexpect-pref IsBuyJapanHome14 1\nkey back\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_14");
  EXPECT_FALSE(Item("14").priceSubstrate->activeSelf());
  Item("14").OnClick();
  Script("frames 2\nexpect BoardScreen active\nexpect-pref Gold 0\n");
}

TEST_F(HomeScene, AVideoLockedPictureOpensAfterItsVideoOrSaysNoneIsReady) {
  Start();
  Script("tap StartGameButton\nwait 0.3\nads nofill\n");
  Item("7").OnClick();
  Script(
      "frames 2\nexpect BoardScreen inactive\nexpect Toast/Text text \"Ad is not available at the "
      "moment\"\n");
  EXPECT_EQ(Count("main", "ad_not_ready"), 1);
  EXPECT_EQ(Count("revenue", "ad_not_ready"), 1);

  Script("wait 2.6\nads fill\n");
  Pass(5.6);
  Item("7").OnClick();
  Script("frames 2\nexpect RewardedVideo active\nexpect BoardScreen active\n");
  EXPECT_EQ(Count("main", "click_reward_level"), 1);
  EXPECT_TRUE(prefs().GetInt("adUnlocked_7JapanHome") == 1);
  Script("wait 1.2\nkey back\nexpect LibraryGrid/LibraryItem_7/AdLocked inactive\n");
}

TEST_F(HomeScene, EachThumbnailShowsThePictureAsThePlayerLeftIt) {
  {
    // The progress thumbnail of 2, a damaged one for 4; 3 finished, 5 in progress without one.
    app::testing::ReturningPlayer(dataDir());
    engine::Texture progress(4, 4);
    progress.Fill(engine::Color::FromBytes(200, 40, 40));
    ASSERT_TRUE(engine::SavePngFile(dataDir() + "/JapanHome_2.png", progress));
    ASSERT_TRUE(engine::WriteFileAtomic(dataDir() + "/JapanHome_4.png", std::string_view("not a png")));
    auto store = engine::Prefs::Open(dataDir() + "/prefs.db");
    store->SetString("item_status_JapanHome_2", "painting");
    store->SetString("item_status_JapanHome_3", "complete");
    store->SetString("item_status_JapanHome_4", "painting");
    store->SetString("item_status_JapanHome_5", "painting");
    store->Save();
  }
  Start();
  Script("tap StartGameButton\ndump scene.json\n");
  EXPECT_EQ(Item("1").shownImage(), "gray");
  EXPECT_EQ(Item("2").shownImage(), "progress");
  EXPECT_EQ(Item("2").image->sprite.texture->GetPixel(0, 0), engine::Color::FromBytes(200, 40, 40));
  EXPECT_EQ(Item("3").shownImage(), "color");
  EXPECT_TRUE(Item("3").completeImage->activeSelf());
  EXPECT_FALSE(Item("2").completeImage->activeSelf());
  for (const char* damaged : {"4", "5"}) {
    SCOPED_TRACE(damaged);
    EXPECT_EQ(Item(damaged).shownImage(), "gray");
    EXPECT_EQ(LogCount(std::string("\"JapanHome_") + damaged + "\": no progress image"), 1);
  }
  auto dump = nlohmann::json::parse(app::testing::ReadText(dir_ / "scene.json"));
  int listed = 0;
  for (const auto& o : dump["objects"]) {
    if (o["path"] == "/HomeScreen/Tabs/LibraryTab/LibraryGrid/LibraryItem_2") {
      EXPECT_EQ(o["shownImage"], "progress");
      ++listed;
    }
  }
  EXPECT_EQ(listed, 1);
}

TEST_F(HomeScene, OwnWorksListEveryKindOfPictureAndLeaveOutWhatIsGone) {
  Start();
  Script("expect NoWork active\n");
  EXPECT_TRUE(WorkCells().empty());

  Script("set-pref mywork_items string JapanHome_2\ntap FooterButton_1\n");
  CloseAdvert();
  EXPECT_EQ(WorkCells(), (std::vector<std::string>{"LibraryItem_JapanHome_2", "Empty"}));
  Script("expect NoWork inactive\n");

  // A photo picture and a cached catalogue picture have their files; JapanHome_99 has nothing.
  engine::Texture art(8, 8);
  art.Fill(engine::Color::FromBytes(10, 150, 90));
  for (const char* name : {"JapanHomec1", "JapanHome_cat"}) {
    ASSERT_TRUE(engine::SavePngFile(dataDir() + "/colorImage_" + std::string(name) + ".png", art));
    ASSERT_TRUE(engine::SavePngFile(dataDir() + "/grayImage_" + std::string(name) + ".png", art));
  }
  Script(
      "set-pref mywork_items string "
      "\"JapanHome_2|BeachClub_5|JapanHomec1|JapanHome_JapanHome_cat|JapanHome_99\"\n"
      "tap FooterButton_1\n");
  CloseAdvert();
  EXPECT_EQ(WorkCells(),
            (std::vector<std::string>{"LibraryItem_JapanHome_2", "LibraryItem_BeachClub_5",
                                      "LibraryItem_JapanHomec1", "LibraryItem_JapanHome_JapanHome_cat"}));
  EXPECT_EQ(LogCount("no images for \"JapanHome_99\""), 1);

  // A picture of another level opens under its own name.
  Script(
      "set-pref item_status_BeachClub_5 string painting\ntap MyWorkGrid/LibraryItem_BeachClub_5\n"
      "frames 1\nexpect BoardScreen active\n");
  EXPECT_EQ(game::GameState::libraryItemName, "BeachClub_5");
  EXPECT_EQ(game::GameState::colorImage.texture->width(), game::GameState::grayImage.texture->width());
}

}  // namespace
}  // namespace home_e2e
