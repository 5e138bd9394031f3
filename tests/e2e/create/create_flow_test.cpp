// The create tab end to end in the real headless scene: the gallery lists the pictures folder,
// a photo is picked (from the list, by a script answer or dropped on the window), framed, zoomed,
// pixelated and applied; the new picture opens on the board, is painted to the end and shows as
// finished in the tab. Refusals (cancel, unreadable files) leave the list view with a message.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/app_test_support.h"
#include "app/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_state.h"
#include "game/create/create_manager.h"
#include "services/gallery/in_game_gallery.h"

namespace {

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
    headless =
        std::make_unique<app::testing::HeadlessApp>(dir / "data", GallerySettings(photos.path()), 360, 640);
    ASSERT_TRUE(headless->started()) << headless->startError();
    prefs().SetInt("TutorialEnd", 1);
  }
  void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }

  engine::Scene& scene() { return headless->app().scene(); }
  engine::Prefs& prefs() { return headless->app().prefs(); }
  void Run(const std::string& script) {
    ASSERT_EQ(headless->Run(script, dir.path()), 0) << headless->lastError();
  }
  std::string Fails(const std::string& script) {
    EXPECT_NE(headless->Run(script, dir.path()), 0);
    return headless->lastError();
  }
  game::CreateManager& manager() {
    return *scene().FindByPath("/CreateScreen")->GetComponent<game::CreateManager>();
  }
  engine::Vec2 PhotoPosition() {
    return engine::RectTransform::Of(*scene().FindByPath("/CreateScreen/Column/FrameEdge/Frame/Photo"))
        .anchoredPosition();
  }
};

TEST_F(CreateFlow, TheGalleryListsTheFolderNewestFirstAndAPickOpensTheEditView) {
  Run("open-create-tab\nexpect CreateTab active\nexpect CreateGrid/CreateButton active\n"
      "tap CreateButton\nwait 0.2\nexpect GalleryWindow active\n"
      "expect GalleryWindowBackground/Panel/Title text \"Select a PNG image\"\n"
      "expect GalleryItem_0 active\nexpect GalleryItem_1 active\n");
  auto* gallery = scene().FindByPath("/Gallery")->GetComponent<services::InGameGallery>();
  ASSERT_EQ(gallery->entries().size(), 2u);
  EXPECT_EQ(gallery->entries()[0].path, photos / "wide.png");
  EXPECT_EQ(gallery->entries()[1].path, photos / "tall.png");

  Run("tap GalleryItem_1\nexpect GalleryWindow inactive\nexpect CreateScreen active\nexpect CreateTab "
      "inactive\n");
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
  Run("open-create-tab\ntap CreateButton\nwait 0.2\npick-image " + photos / "wide.png" + "\n");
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

TEST_F(CreateFlow, ApplyStoresThePictureOpensItAndItIsPaintedToTheEnd) {
  Run("open-create-tab\ntap CreateButton\nwait 0.2\npick-image " + photos / "wide.png" +
      "\nset-slider GridSlider 2\n"
      "tap ApplyButton\nframes 2\nexpect BoardScreen active\nexpect CreateScreen inactive\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHomec1");
  EXPECT_EQ(prefs().GetInt("last_create_item", 0), 1);
  EXPECT_EQ(prefs().GetString("mycreate_items", ""), "JapanHomec1");
  auto color = engine::LoadImageFile(dir / "data/colorImage_JapanHomec1.png");
  auto gray = engine::LoadImageFile(dir / "data/grayImage_JapanHomec1.png");
  ASSERT_TRUE(color);
  ASSERT_TRUE(gray);
  EXPECT_EQ(color->width(), 20);
  EXPECT_EQ(gray->width(), 20);

  // Two numbers, each filled by the bucket (it stays armed while stock lasts). The first painting
  // uses the picture's own name.
  Run("expect ProgressImageSlider/Total text \"400\"\ntap BucketButton\ntile 0 0\nwait 4\ntile 19 0\nwait 4\n"
      "expect-pref item_status_JapanHomec1 complete\nkey back\nwait 0.5\nopen-create-tab\n"
      "expect CreateGrid/JapanHomec1 active\nexpect JapanHomec1/CompleteBadge active\n");
  EXPECT_NE(prefs().GetString("mywork_items", "").find("JapanHomec1"), std::string::npos);
}

TEST_F(CreateFlow, AStartedPictureKeepsItsProgressWhenOpenedFromTheTab) {
  Run("open-create-tab\ntap CreateButton\nwait 0.2\npick-image " + photos / "wide.png" +
      "\nset-slider GridSlider 2\n"
      "tap ApplyButton\nframes 2\ntile 0 0\ntile 1 0\nkey back\n"
      "expect-pref item_status_JapanHomec1 painting\nopen-create-tab\ntap JapanHomec1\nframes 2\n"
      "expect ProgressImageSlider/Painted text \"2\"\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "data/JapanHomec1.png"));
}

TEST_F(CreateFlow, CancelUnreadableFilesAndTheBackKeyLeaveTheListView) {
  app::testing::WriteText(dir / "notes.png", "not a picture");
  engine::Texture thin(1, 50);
  ASSERT_TRUE(engine::SavePngFile(dir / "thin.png", thin));
  Run("open-create-tab\ntap CreateButton\nwait 0.2\npick-image cancel\nexpect GalleryWindow inactive\n"
      "expect CreateTab active\nexpect CreateScreen inactive\n"
      "tap CreateButton\nwait 0.2\ntap CancelButton\nexpect GalleryWindow inactive\n"
      "tap CreateButton\nwait 0.2\nkey back\nexpect GalleryWindow inactive\nexpect CreateTab active\n");
  for (const char* file : {"notes.png", "thin.png", "missing.jpg"})
    Run(std::string("tap CreateButton\nwait 0.2\npick-image ") + file +
        "\nwait 0.2\nexpect Toast/Text text \"Couldn't load texture\"\nexpect CreateTab active\n"
        "expect CreateScreen inactive\nwait 3\n");
  EXPECT_FALSE(prefs().HasKey("last_create_item"));
  EXPECT_NE(Fails("pick-image " + photos / "wide.png" + "\n").find("no pick is open"), std::string::npos);
  // Back from the edit view to the list, and from the list to the first screen.
  Run("tap CreateButton\nwait 0.2\npick-image " + photos / "tall.png" +
      "\nexpect CreateScreen active\nkey back\n"
      "expect CreateScreen inactive\nexpect CreateTab active\nkey back\nexpect CreateTab inactive\n"
      "expect FirstScreen active\n");
}

TEST_F(CreateFlow, ADroppedFileAnswersTheGalleryOrStartsTheEditView) {
  Run("open-create-tab\ntap CreateButton\nwait 0.2\ndrop-file " + photos / "tall.png" +
      "\nexpect GalleryWindow "
      "inactive\n"
      "expect CreateScreen active\n");
  ASSERT_TRUE(manager().imageTexture);
  EXPECT_EQ(manager().imageTexture->height(), 267);
  Run("key back\nexpect CreateTab active\ndrop-file " + photos / "wide.png" +
      "\nexpect CreateScreen active\n");
  EXPECT_EQ(manager().imageTexture->width(), 267);
  // A photo dropped on the edit view replaces the one shown, from the empty view again.
  Run("tap ZoomInButton\nframes 2\ndrop-file " + photos / "tall.png" + "\n");
  EXPECT_EQ(manager().imageTexture->height(), 267);
  EXPECT_EQ(manager().scale, 1.0f);
  EXPECT_EQ(manager().frameTexture->width(), 200);
  // A dropped file that is no picture: the message, and the list view.
  Run("key back\ndrop-file notes.txt\nwait 0.2\nexpect Toast/Text text \"Couldn't load texture\"\n"
      "expect CreateTab active\n");
}

}  // namespace
