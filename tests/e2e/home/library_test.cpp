// The home screen's library: its grid for the screen, the locks of its thumbnails and what each
// thumbnail shows; the own-works tab with every kind of picture.

#include <filesystem>

#include "engine/files/atomic_file.h"
#include "engine/image/image_codec.h"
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
    for (const auto& grid : {controller().gridLayout, controller().myWorkGridLayout}) {
      EXPECT_EQ(grid->columns, c.columns);
      EXPECT_EQ(grid->cellSize, (engine::Vec2{300, 400}));
    }
    EXPECT_NEAR(engine::RectTransform::Of(Item("4").image->gameObject()).size().x, c.side, 0.01f);
    // The picture is drawn pixel-sharp.
    EXPECT_FALSE(Item("4").image->sprite.texture->linearFilter);
  }
}

// The card's art is a rounded face inside a transparent margin (12 units at the sides, 10 above,
// 21 below with its lip): the picture lies on the face with a white border, neighbouring faces
// keep apart, and the badges sit at the picture's corners whatever its side.
TEST_F(HomeScene, EachThumbnailLiesOnItsCardWithItsBadgesAtThePicturesCorners) {
  for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Start(true, width, height);
    Script("set-pref item_status_JapanHome_1 string complete\ntap StartGameButton\nscreenshot cards.png\n");
    const float unit = static_cast<float>(height) / 1280;
    const auto rect = [](engine::Ref<engine::GameObject> o) {
      return engine::RectTransform::Of(*o).ScreenRect();
    };
    const auto part = [&](const std::string& item, const char* name) {
      return engine::RectTransform::Of(*Item(item).gameObject().FindChild(name)).ScreenRect();
    };
    engine::Rect faces[2];
    for (int i = 0; i < 2; ++i) {
      const std::string name = std::to_string(i + 1);
      const engine::Rect card = part(name, "Card"), picture = part(name, "Picture");
      faces[i] = {card.x + 12 * unit, card.y + 10 * unit, card.width - 24 * unit, card.height - 31 * unit};
      for (float border : {picture.x - faces[i].x, faces[i].xMax() - picture.xMax(), picture.y - faces[i].y,
                           faces[i].yMax() - picture.yMax()})
        EXPECT_GE(border, 8 * unit) << "item " << name;
    }
    EXPECT_GE(faces[1].x - faces[0].xMax(), 10 * unit) << "the cards of a row keep apart";
    // Pixel rows count from the bottom.
    auto shot = engine::LoadImageFile(dir_ / "cards.png").value_or(nullptr);
    ASSERT_TRUE(shot);
    const engine::Rect picture = part("1", "Picture");
    const engine::Vec2 inBorder{picture.x - 4 * unit, picture.center().y};
    EXPECT_EQ(shot->GetPixel(static_cast<int>(inBorder.x), height - 1 - static_cast<int>(inBorder.y)),
              engine::Color::White())
        << "the border left of the picture is the card's face";

    const auto expectCentre = [&](engine::Rect badge, engine::Vec2 at) {
      EXPECT_NEAR(badge.center().x, at.x, 1.5f);
      EXPECT_NEAR(badge.center().y, at.y, 1.5f);
    };
    expectCentre(rect(Item("1").completeImage), {picture.xMax() - 26 * unit, picture.y + 26 * unit});
    const engine::Rect locked = part("7", "Picture"), priced = part("14", "Picture");
    expectCentre(rect(Item("7").adLocked), {locked.xMax() - 34 * unit, locked.yMax() - 34 * unit});
    expectCentre(rect(Item("14").priceSubstrate), {priced.center().x, priced.yMax()});
  }
}

// The level's progress bar: a sliver of progress is drawn as the fill art's round start cap
// inside the track (narrower, the art's rounded ends would squash past the track's end), and
// all pictures finished fill the track to its end.
TEST_F(HomeScene, TheLevelProgressFillStaysRoundAndInsideItsTrack) {
  for (int finished : {1, PICTURES}) {
    SCOPED_TRACE(finished);
    Start();
    std::string script;
    for (int n = 1; n <= finished; ++n)
      script += "set-pref item_status_JapanHome_" + std::to_string(n) + " string complete\n";
    Script(script + "tap StartGameButton\nframes 1\n");
    const auto rect = [&](const std::string& path) {
      engine::GameObject* o = scene().FindByPath("/HomeScreen/LevelBar/LevelProgress/ProgressSlider" + path);
      EXPECT_TRUE(o) << path;
      return o ? engine::RectTransform::Of(*o).ScreenRect() : engine::Rect{};
    };
    const engine::Rect track = rect(""), art = rect("/FillArea/Fill/Art");
    EXPECT_GE(art.width, art.height - 0.01f);
    EXPECT_NEAR(art.x, track.x, 0.01f);
    EXPECT_NEAR(art.height, track.height, 0.01f);
    if (finished == PICTURES)
      EXPECT_NEAR(art.xMax(), track.xMax(), 0.01f);
    else
      EXPECT_NEAR(art.xMax(), track.x + track.height + (track.width - track.height) / PICTURES, 0.01f);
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
    // The progress thumbnail of 2; 3 finished; in progress: 4 with a damaged thumbnail, 5 without
    // one, 6 with one of another size (256 x 1 for 4 x 4), 7 with one whose chunk claims a
    // gigabyte it does not hold (it once froze the start for good).
    app::testing::ReturningPlayer(dataDir());
    engine::Texture progress(4, 4);
    progress.Fill(engine::Color::FromBytes(200, 40, 40));
    ASSERT_TRUE(engine::SavePngFile(dataDir() + "/JapanHome_2.png", progress));
    ASSERT_TRUE(engine::WriteFileAtomic(dataDir() + "/JapanHome_4.png", std::string_view("not a png")));
    ASSERT_TRUE(engine::SavePngFile(dataDir() + "/JapanHome_6.png", engine::Texture(256, 1)));
    std::filesystem::copy_file(
        std::string(HUEVILLE_SOURCE_DIR) + "/fuzz/corpus/image/huge_text_chunk_1x1.png",
        dataDir() + "/JapanHome_7.png");
    auto store = engine::Prefs::Open(dataDir() + "/prefs.db");
    store->SetString("item_status_JapanHome_2", "painting");
    store->SetString("item_status_JapanHome_3", "complete");
    for (const char* n : {"4", "5", "6", "7"})
      store->SetString(std::string("item_status_JapanHome_") + n, "painting");
    store->Save();
  }
  Start();
  // The progress thumbnails are decoded off the main thread: gray until they come.
  Script("tap StartGameButton\nwait-images\ndump scene.json\n");
  EXPECT_EQ(Item("1").shownImage(), "gray");
  EXPECT_EQ(Item("2").shownImage(), "progress");
  EXPECT_EQ(Item("2").image->sprite.texture->GetPixel(0, 0), engine::Color::FromBytes(200, 40, 40));
  EXPECT_EQ(Item("3").shownImage(), "color");
  EXPECT_TRUE(Item("3").completeImage->activeSelf());
  EXPECT_FALSE(Item("2").completeImage->activeSelf());
  for (const char* damaged : {"4", "5", "6", "7"}) {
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

  // A thumbnail that reads as missing is written again at the next save of its picture, painted on
  // or not.
  Script("open-picture JapanHome 6\n");
  if (Run("expect Interstitial active\n") == 0) Script("tap Interstitial/CloseButton\n");
  Script("key back\nframes 2\nexpect HomeScreen active\nwait-images\n");
  auto rewritten = engine::LoadImageFile(dataDir() + "/JapanHome_6.png");
  ASSERT_TRUE(rewritten) << rewritten.error();
  EXPECT_EQ((*rewritten)->width(), 4);
  EXPECT_EQ((*rewritten)->height(), 4);
  EXPECT_EQ(Item("6").shownImage(), "progress");
}

// The start button floats over the own-works tab until it is pressed: scrolled to its end, the
// tab's last row lies clear of it.
TEST_F(HomeScene, TheLastRowOfOwnWorksScrollsClearOfTheStartButton) {
  Start();
  Script(
      "set-pref mywork_items string "
      "JapanHome_1|JapanHome_2|JapanHome_3|JapanHome_4|JapanHome_5|JapanHome_6\ntap FooterButton_1\n");
  CloseAdvert();
  Script(
      "drag 180 420 180 130 0.3\nwait 0.5\ndrag 180 420 180 130 0.3\nwait 0.5\ndrag 180 420 180 130 "
      "0.3\nwait 1\n");
  const auto rect = [&](const std::string& path) {
    return engine::RectTransform::Of(*scene().FindByPath(path)).ScreenRect();
  };
  const engine::Rect start = rect("/HomeScreen/StartGameButton");
  for (const char* last : {"LibraryItem_JapanHome_5", "LibraryItem_JapanHome_6"}) {
    SCOPED_TRACE(last);
    EXPECT_LE(rect(std::string("/HomeScreen/Tabs/MyWorkTab/MyWorkGrid/") + last + "/Card").yMax(), start.y);
  }
}

TEST_F(HomeScene, OwnWorksListEveryKindOfPictureAndLeaveOutWhatIsGone) {
  Start();
  Script("expect NoWork active\n");
  EXPECT_TRUE(WorkCells().empty());
  {
    // The notice's lines keep 30 units off the card's edges (its art's face starts 12 in).
    engine::GameObject* card = scene().FindByPath("/HomeScreen/Tabs/MyWorkTab/NoWork");
    const float cardWidth = engine::RectTransform::Of(*card).size().x;
    for (const char* line : {"Title", "Text"})
      EXPECT_LE(card->FindChild(line)->GetComponent<engine::Text>()->preferredWidth(), cardWidth - 60)
          << line;
  }

  Script("set-pref mywork_items string JapanHome_2\ntap FooterButton_1\n");
  CloseAdvert();
  EXPECT_EQ(WorkCells(), (std::vector<std::string>{"LibraryItem_JapanHome_2", "Empty"}));
  Script("expect NoWork inactive\n");

  // A photo picture (in the data folder) and a catalogue picture (downloaded into the cache
  // folder) have their files; JapanHome_99 has nothing.
  engine::Texture art(8, 8);
  art.Fill(engine::Color::FromBytes(10, 150, 90));
  std::filesystem::create_directories(dataDir() + "/cache");
  for (const auto& [folder, name] :
       {std::pair{dataDir(), "JapanHomec1"}, {dataDir() + "/cache", "JapanHome_cat"}}) {
    ASSERT_TRUE(engine::SavePngFile(folder + "/colorImage_" + std::string(name) + ".png", art));
    ASSERT_TRUE(engine::SavePngFile(folder + "/grayImage_" + std::string(name) + ".png", art));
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
