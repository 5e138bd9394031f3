// Browsing the real library with the bundled catalogue: the category chips, the search typed into
// the field, the scroll position kept across a search, and the picture of the day.
#include <algorithm>
#include <string>
#include <vector>

#include "catalogue_app.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/library/daily_picture.h"
#include "game/library/library_item.h"
#include "support/scene_lookup.h"

namespace catalogue_e2e {
namespace {

// The active thumbnails of the library grid, in grid order, by object name.
std::vector<std::string> Shown(engine::Scene& scene) {
  std::vector<std::string> names;
  engine::GameObject* grid = scene.FindByPath("/HomeScreen/Tabs/LibraryTab/LibraryGrid");
  if (!grid) return names;
  for (const auto& child : grid->children())
    if (child->activeSelf() && child->GetComponent<game::LibraryItem>()) names.push_back(child->name());
  return names;
}

float ScrollY(engine::Scene& scene) {
  return engine::RectTransform::Of(*scene.FindByPath("/HomeScreen/Tabs/LibraryTab/LibraryGrid"))
      .anchoredPosition()
      .y;
}

class LibraryBrowse : public CatalogueScene {
 protected:
  // A returning player on a frozen date, with the catalogue stored and the library shown.
  void Open(double localSeconds) {
    auto& server = StartServer({});
    StartGame(server.Url());
    scene().wallClock().Freeze(localSeconds);
    RunUntil([&] { return prefs().HasKey("library_items"); });
    Script("tap StartGameButton\n");
    RunUntil([&] { return Shown(scene()).size() == 1 + 12 + 53; });
  }
};

constexpr double DAY = 86400;

TEST_F(LibraryBrowse, ChipsAndTheSearchFilterTheGridAndClearingKeepsTheScroll) {
  Open(20500 * DAY + 3600);
  const std::vector<std::string> all = Shown(scene());
  EXPECT_EQ(all.front(), "DailyPicture");
  EXPECT_EQ(all[13], "LibraryItem_1");
  Script("expect LibraryCategories/Category_all active\n");

  Script("tap LibraryCategories/Category_level\n");
  RunUntil([&] { return Shown(scene()).size() == 53; });
  EXPECT_EQ(Shown(scene()).front(), "LibraryItem_1");

  Script("tap LibraryCategories/Category_animals\n");
  RunUntil([&] { return Shown(scene()).size() >= 80; }, 10s);
  const auto animals = Shown(scene());
  EXPECT_GE(animals.size(), 80u);
  EXPECT_EQ(std::ranges::count(animals, std::string("LibraryItem_pizza")), 0);
  EXPECT_EQ(std::ranges::count(animals, std::string("LibraryItem_1")), 0);

  // Back to all, scrolled down; a search shows its matches from the top, and clearing it brings
  // back the place the player had.
  Script("tap LibraryCategories/Category_all\n");
  RunUntil([&] { return Shown(scene()) == all; });
  Script("drag 180 520 180 220 0.3\nwait 2\n");
  const float scrolled = ScrollY(scene());
  EXPECT_GT(scrolled, 300);
  Script("tap LibrarySearch\ntype \"pizz\"\n");
  RunUntil([&] { return Shown(scene()) == std::vector<std::string>{"LibraryItem_pizza"}; });
  EXPECT_EQ(Shown(scene()), std::vector<std::string>{"LibraryItem_pizza"});
  Script("frames 3\nexpect LibrarySearch/Text text \"pizz|\"\n");
  EXPECT_LT(ScrollY(scene()), 1);
  // The field keeps the focus (and a phone its keyboard) for the next search.
  Script("tap LibrarySearch/ClearButton\nframes 3\nexpect LibrarySearch/Text text \"|\"\n");
  EXPECT_EQ(Shown(scene()), all);
  EXPECT_NEAR(ScrollY(scene()), scrolled, 5);
  // The back key ends the typing and goes no further: the home screen does not quit on it.
  Script("key back\nframes 3\nexpect LibrarySearch/Text text \"\"\n");
  EXPECT_FALSE(quitting());
}

TEST_F(LibraryBrowse, ThePictureOfTheDayFollowsTheDateAndShowsItsTick) {
  const double day = 20500;
  Open(day * DAY + 7200);
  const std::vector<std::string> bundled = BundledNames();
  auto dailyName = [&] {
    engine::GameObject* daily = scene().FindByPath("/HomeScreen/Tabs/LibraryTab/LibraryGrid/DailyPicture");
    return daily ? test_support::ComponentOf<game::LibraryItem>(*daily).itemName : std::string();
  };
  const std::string today = "JapanHome_" + bundled[game::DailyPicture::IndexFor(20500, bundled.size())];
  EXPECT_EQ(dailyName(), today);
  Script("expect DailyPicture/Badge active\nexpect DailyPicture/CompleteImage inactive\n");

  // Finished, it shows its tick like any thumbnail of the picture (a catalogue picture's name
  // holds the level's twice).
  prefs().SetString("item_status_JapanHome_" + today, "complete");
  Script("tap LibraryCategories/Category_level\ntap LibraryCategories/Category_all\nframes 2\n");
  RunUntil([&] { return Shown(scene()).front() == "DailyPicture"; });
  Script("expect DailyPicture/CompleteImage active\n");

  // The next day has the next day's picture, for every player alike.
  Script("clock +24\ntap LibraryCategories/Category_level\ntap LibraryCategories/Category_all\n");
  const std::string tomorrow = "JapanHome_" + bundled[game::DailyPicture::IndexFor(20501, bundled.size())];
  RunUntil([&] { return dailyName() == tomorrow && Shown(scene()).front() == "DailyPicture"; });
  EXPECT_EQ(dailyName(), tomorrow);
  EXPECT_NE(tomorrow, today);
}

}  // namespace
}  // namespace catalogue_e2e
