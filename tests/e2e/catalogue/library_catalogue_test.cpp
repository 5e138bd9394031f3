// Catalogue pictures in the real library: downloaded at start and with the library tab, built
// from the stored copy, each listed once, and waiting out of the grid until their images are in.
#include <string>
#include <vector>

#include "catalogue_app.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/web/web_client.h"
#include "game/library/game_controller.h"
#include "game/library/library_item.h"
#include "game/shell/game_config.h"
#include "support/scene_lookup.h"

namespace catalogue_e2e {
namespace {

// The catalogue thumbnails of the library grid, in grid order (their object names less the prefix).
std::vector<std::string> CatalogueThumbnails(engine::Scene& scene) {
  std::vector<std::string> names;
  engine::GameObject* grid = scene.FindByPath("/HomeScreen/Tabs/LibraryTab/LibraryGrid");
  if (!grid) return names;
  for (const auto& child : grid->children()) {
    const std::string& name = child->name();
    if (name.starts_with("LibraryItem_") && !std::isdigit(static_cast<unsigned char>(name[12])))
      names.push_back(name.substr(12));
  }
  return names;
}

game::LibraryItem* Thumbnail(engine::Scene& scene, const std::string& name) {
  auto found = scene.FindAllByPathSuffix("LibraryGrid/LibraryItem_" + name, false);
  return found.size() == 1 ? found[0]->GetComponent<game::LibraryItem>() : nullptr;
}

TEST_F(CatalogueScene, TheLibraryListsTheNewestCataloguePicturesOnceAboveTheBuiltInOnes) {
  auto& server = StartServer({});
  StartGame(server.Url());
  const std::vector<std::string> bundled = BundledNames();
  // The twelve newest, newest first: the catalogue's last records.
  const std::vector<std::string> newest(bundled.rbegin(), bundled.rbegin() + 12);
  // The download at start.
  RunUntil([&] { return prefs().HasKey("library_items"); });
  Script("tap StartGameButton\n");
  RunUntil([&] { return CatalogueThumbnails(scene()).size() == 12; });
  auto names = CatalogueThumbnails(scene());
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 12), newest);
  auto* grid = scene().FindByPath("/HomeScreen/Tabs/LibraryTab/LibraryGrid");
  RunUntil([&] { return grid->children()[0]->name() == "DailyPicture"; });
  EXPECT_EQ(grid->children()[0]->name(), "DailyPicture");
  EXPECT_EQ(grid->children()[13]->name(), "LibraryItem_1");
  // Only what is shown gets a thumbnail: the others wait for their chip or a search.
  EXPECT_FALSE(Thumbnail(scene(), bundled[0]));
  game::LibraryItem* first = Thumbnail(scene(), newest[0]);
  ASSERT_TRUE(first);
  RunUntil([&] { return !first->shownImage().empty(); });
  EXPECT_EQ(first->shownImage(), game::LibraryItem::SHOWN_GRAY);
  EXPECT_EQ(first->itemName, "JapanHome_" + newest[0]);
  EXPECT_TRUE(fs::exists(cacheDir() / ("colorImage_JapanHome_" + newest[0] + ".png")));

  // The library tab downloads again; a rebuild replaces the catalogue's thumbnails: never twice.
  const long before = server.requestCount();
  Script("tap FooterButton_0\n");
  RunUntil([&] { return server.requestCount() > before; });
  RunUntil([] { return false; }, 1s);
  EXPECT_EQ(CatalogueThumbnails(scene()).size(), 12u);
  test_support::InstanceOf<game::GameController>().ClickStartButton();
  RunUntil([&] { return CatalogueThumbnails(scene()).size() == 12; });
  EXPECT_EQ(CatalogueThumbnails(scene()), names);
  // Unicorn and robot open after a video; the others do not. A search brings them in.
  Script("tap LibrarySearch\ntype \"unicorn\"\n");
  RunUntil([&] { return Thumbnail(scene(), "unicorn") && Thumbnail(scene(), "unicorn_and_rainbow"); });
  ASSERT_TRUE(Thumbnail(scene(), "unicorn"));
  EXPECT_TRUE(Thumbnail(scene(), "unicorn")->videoToUnlock);
  EXPECT_FALSE(Thumbnail(scene(), "unicorn_and_rainbow")->videoToUnlock);
  ASSERT_TRUE(game_->app().Quit());

  // Back without the network: the stored copy and the cached files give the same library.
  StartGame(server.Url());
  scene().GetService<engine::WebClient>()->SetOffline(true);
  const long offlineBefore = server.requestCount();
  Script("network off\ntap StartGameButton\n");
  // The cached pictures are decoded on the job queue, so they come in over a few frames.
  RunUntil([&] { return CatalogueThumbnails(scene()) == names; });
  EXPECT_EQ(CatalogueThumbnails(scene()), names);
  game::LibraryItem* offlineFirst = Thumbnail(scene(), newest[0]);
  ASSERT_TRUE(offlineFirst);
  RunUntil([&] { return !offlineFirst->shownImage().empty(); });
  EXPECT_EQ(offlineFirst->shownImage(), game::LibraryItem::SHOWN_GRAY);
  EXPECT_EQ(server.requestCount(), offlineBefore);
}

// A returning player who picks the library tab before Play: the tab lists the level's own pictures
// as well as the catalogue's, and no thumbnail that arrives lies under the start button.
TEST_F(CatalogueScene, TheLibraryTabBeforePlayListsTheLevelWithNothingUnderTheStartButton) {
  auto& server = StartServer({});
  StartGame(server.Url());
  Script("ads nofill\ntap FooterButton_0\n");
  RunUntil([&] { return CatalogueThumbnails(scene()).size() == 14; });
  Script("frames 2\nexpect LibraryTab active\nexpect LibraryGrid/LibraryItem_1 active\n");
  engine::GameObject* start = scene().FindByPath("/HomeScreen/StartGameButton");
  ASSERT_TRUE(start);
  const engine::Rect button = engine::RectTransform::Of(*start).VisibleScreenRect();
  for (const auto& child : scene().FindByPath("/HomeScreen/Tabs/LibraryTab/LibraryGrid")->children()) {
    if (!child->activeInHierarchy() || !start->activeInHierarchy()) continue;
    const engine::Rect item = engine::RectTransform::Of(*child).VisibleScreenRect();
    EXPECT_FALSE(item.width > 0 && item.height > 0 && item.Overlaps(button)) << child->name();
  }
}

TEST_F(CatalogueScene, DuplicatesBuiltInNamesAndVideoLocksInADownload) {
  auto& server = StartServer({.root = MakeCatalogueFolder(tmp() / "odd", R"({"items": [
      {"itemName": "fox", "colorImageUrl": "images/fox.png", "grayImageUrl": "images/fox_gray.png"},
      {"itemName": "fox", "colorImageUrl": "images/owl.png", "grayImageUrl": "images/owl_gray.png"},
      {"itemName": "3", "colorImageUrl": "images/owl.png", "grayImageUrl": "images/owl_gray.png"},
      {"itemName": "owl", "colorImageUrl": "images/owl.png", "grayImageUrl": "images/owl_gray.png",
       "videoToUnlock": true},
      {"itemName": "a/b", "colorImageUrl": "images/owl.png", "grayImageUrl": "images/owl_gray.png"}]})")});
  StartGame("");  // no download at start: the library is built first, then the tab downloads
  Script("tap StartGameButton\n");
  test_support::InstanceOf<game::GameConfig>().jsonUrl = server.Url();
  Script("tap FooterButton_0\n");
  RunUntil([&] { return CatalogueThumbnails(scene()).size() == 2; });
  RunUntil([] { return false; }, 1s);
  auto names = CatalogueThumbnails(scene());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fox", "owl"}));
  // The fox is the first record's, and the built-in 3 is still the only 3.
  game::LibraryItem* fox = Thumbnail(scene(), "fox");
  ASSERT_TRUE(fox && fox->colorImage);
  EXPECT_EQ(fox->colorImage.texture->width(), 32);
  EXPECT_EQ(scene().FindAllByPathSuffix("LibraryGrid/LibraryItem_3", false).size(), 1u);
  Script(
      "expect LibraryGrid/LibraryItem_owl/AdLocked active\nexpect LibraryGrid/LibraryItem_fox/AdLocked "
      "inactive\n"
      "tap LibraryItem_fox\nframes 3\nexpect BoardScreen active\n");
}

TEST_F(CatalogueScene, DownloadingThumbnailsWaitOutOfTheGridUntilBothImagesAreIn) {
  auto& server = StartServer(
      {.fault = catalogue::Fault::Stall, .faultScope = catalogue::FaultScope::Images, .stallSeconds = 30});
  StartGame(server.Url(), KEY, 2);
  Script("tap StartGameButton\n");
  RunUntil([&] { return prefs().HasKey("library_items"); });
  Script("frames 2\n");
  // Listed by the download, but their images never come: they stay in the holder.
  EXPECT_TRUE(CatalogueThumbnails(scene()).empty());
  auto waiting = scene().FindAllByPathSuffix("DownloadingItems/LibraryItem_" + BundledNames().back(), false);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_FALSE(waiting[0]->activeInHierarchy());
  RunUntil([] { return false; }, 3s);
  EXPECT_TRUE(CatalogueThumbnails(scene()).empty());
  EXPECT_FALSE(fs::exists(cacheDir() / ("colorImage_JapanHome_" + BundledNames().back() + ".png")));
}

}  // namespace
}  // namespace catalogue_e2e
