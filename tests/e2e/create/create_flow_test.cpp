// The home screen's create tab end to end in the real headless scene: the gallery lists the
// pictures folder, a photo is picked (from the list, by a script answer or dropped on the window),
// framed, zoomed, pixelated and applied; the new picture opens on the board, is painted to the end
// and shows as finished in the creations and own-works tabs. Refusals (cancel, unreadable files)
// leave the list view with a message; the back key closes the topmost part first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "app/app_test_support.h"
#include "app/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_state.h"
#include "game/create/create_manager.h"
#include "game/library/game_controller.h"
#include "game/library/library_item.h"
#include "services/gallery/in_game_gallery.h"
#include "support/scene_lookup.h"

namespace {

using test_support::ComponentAt;

constexpr engine::Color RED = engine::Color::FromBytes(210, 40, 40);
constexpr engine::Color BLUE = engine::Color::FromBytes(40, 60, 210);

// A photo of two halves, red on the left and blue on the right.
void WritePhoto(const std::string& path, int w, int h) {
  engine::Texture t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.SetPixel(x, y, x < w / 2 ? RED : BLUE);
  ASSERT_TRUE(engine::SavePngFile(path, t));
}

app::Settings GallerySettings(const std::string& folder) {
  std::string error;
  auto settings = app::Settings::Parse(R"({"gallery": {"folder": ")" + folder + R"("}})", error);
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : app::Settings{};
}

struct CreateFlow : ::testing::Test {
  app::testing::TempDir dir;
  app::testing::TempDir photos;
  app::testing::TempDir noPictures;
  std::unique_ptr<app::testing::HeadlessApp> headless;

  void SetUp() override {
    // The user's own pictures folder stays out of the test: an empty one stands in for it.
    setenv("XDG_PICTURES_DIR", noPictures.path().c_str(), 1);
    WritePhoto(photos / "tall.png", 300, 400);
    WritePhoto(photos / "wide.png", 400, 300);
    std::filesystem::last_write_time(photos / "tall.png",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    app::testing::ReturningPlayer(dir / "data");
    headless =
        std::make_unique<app::testing::HeadlessApp>(dir / "data", GallerySettings(photos.path()), 360, 640);
    ASSERT_TRUE(headless->started()) << headless->startError();
  }
  void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }

  engine::Scene& scene() { return headless->app().scene(); }
  engine::Prefs& prefs() { return headless->app().prefs(); }
  void Run(const std::string& script) {
    ASSERT_EQ(headless->Run(script, dir.path()), 0) << headless->lastError();
  }
  // The create tab, as the player opens it: its footer button (and the advert that may follow).
  void OpenTab() { Tap("FooterButton_2"); }
  // A footer button, and the interstitial its tap may bring up closed.
  void Tap(const std::string& footerButton) {
    Run("tap " + footerButton + "\n");
    if (headless->Run("expect Interstitial active\n", dir.path()) == 0) Run("tap Interstitial/CloseButton\n");
  }
  // The photo picked from the gallery, in the edit view.
  void PickPhoto(const std::string& file) {
    OpenTab();
    Run("tap CreateButton\nwait 0.2\npick-image " + file + "\n");
  }
  game::LibraryItem& Item(const std::string& gridPath) {
    return ComponentAt<game::LibraryItem>(scene(), gridPath);
  }
  std::string Fails(const std::string& script) {
    EXPECT_NE(headless->Run(script, dir.path()), 0);
    return headless->lastError();
  }
  game::CreateManager& manager() { return ComponentAt<game::CreateManager>(scene(), "/CreateScreen"); }
  engine::Vec2 PhotoPosition() {
    return engine::RectTransform::Of(*scene().FindByPath("/CreateScreen/Column/FrameEdge/Frame/Photo"))
        .anchoredPosition();
  }
};

constexpr const char* TAB = "/HomeScreen/Tabs/CreateTab";
constexpr const char* GRID = "/HomeScreen/Tabs/CreateTab/CreateGrid";

TEST_F(CreateFlow, TheGalleryListsTheFolderNewestFirstAndAPickOpensTheEditView) {
  OpenTab();
  Run(std::string("expect ") + TAB + " active\nexpect " + GRID + "/CreateButton active\nexpect " + GRID +
      "/Empty active\n"
      "tap CreateButton\nwait 0.2\nexpect GalleryWindow active\n"
      "expect GalleryWindowBackground/Panel/Title text \"Select a PNG image\"\n"
      "expect GalleryItem_0 active\nexpect GalleryItem_1 active\n");
  auto& gallery = ComponentAt<services::InGameGallery>(scene(), "/Gallery");
  ASSERT_EQ(gallery.entries().size(), 2u);
  EXPECT_EQ(gallery.entries()[0].path, photos / "wide.png");
  EXPECT_EQ(gallery.entries()[1].path, photos / "tall.png");
  // The thumbnails come in from their worker: each shows its photo, upright and whole.
  Run("wait-thumbnails\n");
  for (auto [item, w, h] : {std::tuple{"GalleryItem_0", 400, 300}, std::tuple{"GalleryItem_1", 300, 400}}) {
    auto& thumb = ComponentAt<engine::Image>(
        scene(),
        std::string("/GalleryWindow/GalleryWindowBackground/Panel/Thumbnails/Grid/") + item + "/Thumbnail");
    ASSERT_TRUE(thumb.sprite.texture) << item;
    EXPECT_EQ(thumb.sprite.texture->width() * h, thumb.sprite.texture->height() * w) << item;
    EXPECT_TRUE(thumb.preserveAspect);
  }

  Run(std::string("tap GalleryItem_1\nwait-images\nexpect GalleryWindow inactive\nexpect CreateScreen "
                  "active\nexpect ") +
      TAB + " inactive\n");
  // 300 x 400 as 3000 x 4000: 200 x 267, the longer side centred at -33.
  ASSERT_TRUE(manager().imageTexture);
  EXPECT_EQ(manager().imageTexture->width(), 200);
  EXPECT_EQ(manager().imageTexture->height(), 267);
  EXPECT_EQ(PhotoPosition().x, 0);
  EXPECT_EQ(PhotoPosition().y, -33);
  EXPECT_EQ(manager().frameTexture->width(), 200);
  EXPECT_TRUE(manager().applyButton->interactable);
}

TEST_F(CreateFlow, SliderSetsTheGridZoomCropsAndDragsKeepTheFrameInsideThePhoto) {
  PickPhoto(photos / "wide.png");
  ASSERT_TRUE(manager().imageTexture);
  EXPECT_EQ(manager().imageTexture->width(), 267);
  EXPECT_EQ(PhotoPosition().x, -33);
  // The slider runs 2 .. 10; d = 12 - value.
  Run("set-slider GridSlider 8\n");
  EXPECT_EQ(manager().GridDivisor(), 4);
  EXPECT_EQ(manager().colorTexture->width(), 50);
  EXPECT_EQ(manager().grayTexture->width(), 50);
  Run("set-slider GridSlider 9\n");
  EXPECT_EQ(manager().colorTexture->width(), 66);

  // Five steps in: the frame is 100 photo pixels; ten reach 3.0 and an eleventh does nothing.
  Run("tap ZoomInButton\ntap ZoomInButton\ntap ZoomInButton\ntap ZoomInButton\ntap ZoomInButton\nframes 2\n");
  EXPECT_EQ(manager().frameTexture->width(), 100);
  EXPECT_EQ(manager().colorTexture->width(), 33);
  for (int i = 0; i < 6; ++i) Run("tap ZoomInButton\nframes 2\n");
  EXPECT_EQ(manager().frameTexture->width(), 67);
  EXPECT_NEAR(manager().scale, 3.0f, 1e-4f);
  // The frame shows the crop itself; the zoomed photo that the scroll view moves is not drawn.
  auto& view = ComponentAt<engine::Image>(scene(), "/CreateScreen/Column/FrameEdge/Frame/FrameView");
  EXPECT_EQ(view.sprite.texture, manager().frameTexture);
  EXPECT_FALSE(manager().image->enabled());

  // A long drag to the lower right: the photo stops with its left and top edges on the frame's.
  for (int i = 0; i < 4; ++i) Run("drag 100 150 300 350 0.3\nframes 2\n");
  const float s = manager().scale;
  EXPECT_NEAR(PhotoPosition().x, 0, 0.5f);
  EXPECT_NEAR(PhotoPosition().y, 200 - 200 * s, 0.5f);
  // Zoomed all the way out again: the photo is pulled back over the frame.
  for (int i = 0; i < 10; ++i) Run("tap ZoomOutButton\nframes 2\n");
  EXPECT_NEAR(manager().scale, 1.0f, 1e-4f);
  EXPECT_EQ(manager().frameTexture->width(), 200);
  EXPECT_GE(PhotoPosition().x, -67.5f);
  EXPECT_LE(PhotoPosition().x, 0.5f);
  EXPECT_NEAR(PhotoPosition().y, 0, 0.5f);
}

TEST_F(CreateFlow, APictureAppliedAndPaintedToTheEndShowsCompleteInTheCreationsAndOwnWorks) {
  // Library picture 4 was opened last; the new picture takes its place as the one opened last, so
  // finishing it reveals no element of picture 4's.
  Run("set-pref statusIteamkey string 4\n");
  PickPhoto(photos / "wide.png");
  Run("set-slider GridSlider 2\ntap ApplyButton\nframes 2\nexpect BoardScreen active\n"
      "expect CreateScreen inactive\nexpect HomeScreen inactive\nexpect-pref statusIteamkey JapanHomec1\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHomec1");
  EXPECT_EQ(prefs().GetInt("last_create_item", 0), 1);
  EXPECT_EQ(prefs().GetString("mycreate_items", ""), "JapanHomec1");
  auto color = engine::LoadImageFile(dir / "data/colorImage_JapanHomec1.png").value_or(nullptr);
  auto gray = engine::LoadImageFile(dir / "data/grayImage_JapanHomec1.png").value_or(nullptr);
  ASSERT_TRUE(color);
  ASSERT_TRUE(gray);
  EXPECT_EQ(color->width(), 20);
  EXPECT_EQ(gray->width(), 20);

  // Two numbers, each filled by the bucket (it stays armed while stock lasts). The first painting
  // uses the picture's own bare name, the name its cell in the tab opens it under.
  Run("expect ProgressImageSlider/Total text \"400\"\ntap BucketButton\ntile 0 0\nwait 4\ntile 19 0\nwait 4\n"
      "expect-pref item_status_JapanHomec1 complete\nexpect CompleteDialog active\n"
      // The first back closes the completion window over the board, the second leaves the board.
      "key back\nwait 0.5\nexpect CompleteDialog inactive\nexpect BoardScreen active\nkey back\nwait 0.5\n");
  Run(std::string("expect HomeScreen active\nexpect ") + TAB + " active\nexpect " + GRID +
      "/LibraryItem_JapanHomec1/CompleteImage active\n");
  game::LibraryItem& created = Item(std::string(GRID) + "/LibraryItem_JapanHomec1");
  EXPECT_EQ(created.shownImage(), game::LibraryItem::SHOWN_COLOR);
  EXPECT_EQ(created.PictureName(), "JapanHomec1");
  // The fixed cell stays first; the filler of an empty list is gone.
  EXPECT_EQ(scene().FindByPath(GRID)->children().front()->name(), "CreateButton");
  EXPECT_EQ(scene().FindByPath(std::string(GRID) + "/Empty"), nullptr);

  EXPECT_EQ(prefs().GetString("mywork_items", ""), "JapanHomec1");
  Tap("FooterButton_1");
  Run("expect MyWorkGrid/LibraryItem_JapanHomec1/CompleteImage active\n");
  EXPECT_EQ(Item("/HomeScreen/Tabs/MyWorkTab/MyWorkGrid/LibraryItem_JapanHomec1").shownImage(),
            game::LibraryItem::SHOWN_COLOR);
}

// Coming home from a finished picture made from a photo reveals no element (it has none) and logs
// none as damaged; the next picture made from a photo still has the board's back button, which the
// completion window had hidden.
TEST_F(CreateFlow, AfterAFinishedPictureTheNextPictureFromAPhotoHasItsBackButton) {
  const std::string back = "BoardCanvas/SafeArea/Column/BackButton";
  std::vector<std::string> lines;
  auto guard =
      engine::Log::Listen([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  PickPhoto(photos / "wide.png");
  Run("set-slider GridSlider 2\ntap ApplyButton\nframes 2\nexpect " + back +
      " active\ntap BucketButton\ntile 0 0\nwait 4\ntile 19 0\nwait 4\nexpect CompleteDialog active\n"
      "expect " +
      back +
      " inactive\n"
      // Home by the window's reward button, which leaves the board at once.
      "tap WinLevelButton\nwait 1\nexpect HomeScreen active\n");
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("Error parse name element"), std::string::npos) << line;
  PickPhoto(photos / "tall.png");
  Run("tap ApplyButton\nframes 2\nexpect BoardScreen active\nexpect-pref statusIteamkey "
      "JapanHomec2\nexpect " +
      back + " active\ntap " + back + "\nwait 0.5\nexpect HomeScreen active\n");
}

TEST_F(CreateFlow, AStartedPictureShowsItsProgressInBothTabsAndKeepsItWhenOpenedAgain) {
  PickPhoto(photos / "wide.png");
  // The progress thumbnails are decoded off the main thread: the checks wait for them.
  Run("set-slider GridSlider 2\ntap ApplyButton\nframes 2\ntile 0 0\ntile 1 0\nkey back\nwait 0.5\n"
      "expect-pref item_status_JapanHomec1 painting\nwait-images\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "data/JapanHomec1.png"));
  EXPECT_EQ(Item(std::string(GRID) + "/LibraryItem_JapanHomec1").shownImage(),
            game::LibraryItem::SHOWN_PROGRESS);
  Tap("FooterButton_1");
  Run("expect MyWorkGrid/LibraryItem_JapanHomec1 active\nwait-images\n");
  EXPECT_EQ(Item("/HomeScreen/Tabs/MyWorkTab/MyWorkGrid/LibraryItem_JapanHomec1").shownImage(),
            game::LibraryItem::SHOWN_PROGRESS);
  OpenTab();
  Run("tap CreateGrid/LibraryItem_JapanHomec1\nframes 2\nexpect BoardScreen active\n"
      "expect ProgressImageSlider/Painted text \"2\"\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHomec1");
}

TEST_F(CreateFlow, CancelUnreadableFilesAndTheBackKeyLeaveTheListView) {
  app::testing::WriteText(dir / "notes.png", "not a picture");
  engine::Texture thin(1, 50);
  ASSERT_TRUE(engine::SavePngFile(dir / "thin.png", thin));
  // A 64 x 64 PNG whose chunk claims a gigabyte it does not hold: it once kept a decoder (and the
  // gallery's thumbnail worker) spinning for good. It is in the gallery and picked as well.
  const std::string hostile =
      std::string(HUEVILLE_SOURCE_DIR) + "/fuzz/corpus/image/huge_gama_chunk_64x64.png";
  std::filesystem::copy_file(hostile, dir / "hostile.png");
  std::filesystem::copy_file(hostile, photos / "hostile.png");
  OpenTab();
  Run("tap CreateButton\nwait 0.2\nwait-thumbnails\nkey back\nframes 2\nexpect GalleryWindow inactive\n");
  Run(std::string("tap CreateButton\nwait 0.2\npick-image cancel\nexpect GalleryWindow inactive\nexpect ") +
      TAB +
      " active\nexpect CreateScreen inactive\n"
      "tap CreateButton\nwait 0.2\ntap CancelButton\nexpect GalleryWindow inactive\n"
      "tap CreateButton\nwait 0.2\nkey back\nframes 2\nexpect GalleryWindow inactive\nexpect " +
      TAB + " active\n");
  EXPECT_FALSE(headless->app().quitting()) << "the gallery takes the back key first";
  for (const char* file : {"notes.png", "thin.png", "missing.jpg", "hostile.png"})
    Run(std::string("tap CreateButton\nwait 0.2\npick-image ") + file +
        "\nwait 0.2\nexpect Toast/Text text \"Couldn't load texture\"\nexpect " + TAB +
        " active\nexpect CreateScreen inactive\nwait 3\n");
  EXPECT_FALSE(prefs().HasKey("last_create_item"));
  EXPECT_NE(Fails("pick-image " + photos / "wide.png" + "\n").find("no pick is open"), std::string::npos);
  // Back from the edit view to the list; on the bare home screen the key is the home screen's.
  Run("tap CreateButton\nwait 0.2\npick-image " + photos / "tall.png" +
      "\nexpect CreateScreen active\nkey back\nframes 2\n"
      "expect CreateScreen inactive\nexpect " +
      TAB + " active\n");
  EXPECT_FALSE(headless->app().quitting()) << "the edit view takes the back key first";
  Run("key back\nframes 1\n");
  EXPECT_TRUE(headless->app().quitting());
}

TEST_F(CreateFlow, ADroppedFileAnswersTheGalleryOrStartsTheEditView) {
  OpenTab();
  Run("tap CreateButton\nwait 0.2\ndrop-file " + photos / "tall.png" +
      "\nexpect GalleryWindow inactive\nexpect CreateScreen active\n");
  ASSERT_TRUE(manager().imageTexture);
  EXPECT_EQ(manager().imageTexture->height(), 267);
  // From another tab: the create tab comes forward under the edit view.
  Run(std::string("key back\nexpect ") + TAB + " active\n");
  Tap("FooterButton_0");
  Run("drop-file " + photos / "wide.png" + "\nexpect CreateScreen active\n");
  EXPECT_EQ(manager().imageTexture->width(), 267);
  EXPECT_EQ(test_support::InstanceOf<game::GameController>().currentTab, 2);
  // A photo dropped on the edit view replaces the one shown, from the empty view again.
  Run("tap ZoomInButton\nframes 2\ndrop-file " + photos / "tall.png" + "\n");
  EXPECT_EQ(manager().imageTexture->height(), 267);
  EXPECT_EQ(manager().scale, 1.0f);
  EXPECT_EQ(manager().frameTexture->width(), 200);
  Run(std::string("key back\nexpect ") + TAB + " active\nexpect LibraryTab inactive\n");
  // A dropped file that is no picture: the message, and the list view.
  Run(std::string(
          "drop-file notes.txt\nwait 0.2\nexpect Toast/Text text \"Couldn't load texture\"\nexpect ") +
      TAB + " active\n");
}

// The alias older scripts use selects the same real tab.
TEST_F(CreateFlow, OpenCreateTabSelectsTheHomeScreensCreateTab) {
  Run(std::string("open-create-tab\nexpect ") + TAB + " active\nexpect MyWorkTab inactive\nexpect " + GRID +
      "/CreateButton active\n");
  EXPECT_EQ(test_support::InstanceOf<game::GameController>().currentTab, 2);
  Run("tap CreateButton\nwait 0.2\nexpect GalleryWindow active\n");
}

}  // namespace
