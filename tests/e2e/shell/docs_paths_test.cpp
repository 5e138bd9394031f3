// The automation notes name the scene's objects by path for scripts written outside the team: every
// such path (a name with a slash, and no placeholder such as NAME, N or X_Y in it) is found in the
// real scene, once its screens have been built (the library, a board opened and left, the own works).

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "app/app_test_support.h"
#include "app/script/object_lookup.h"
#include "engine/store/prefs.h"

namespace {

std::set<std::string> DocumentedPaths() {
  const std::string notes = app::testing::ReadText(std::string(HUEVILLE_SOURCE_DIR) + "/docs/automation.md");
  // A path: names of letters, digits, '_' and spaces, joined by '/'.
  const std::regex path("`(/?[A-Za-z_][A-Za-z0-9_ ]*(/[A-Za-z0-9_ ]+)+)`");
  // Placeholders of the notes' own (BuyRow_N, Tile_X_Y, LibraryItem_NAME, DIR/cache, ...), words of
  // commands ("tap ...") and benchmark names.
  const std::regex placeholder("(^|[/_ ])(N|K|X|Y|NAME|LEVEL|SIDE|DIR|GL)([/_ ]|$)|^[a-z]|^BM_");
  std::set<std::string> paths;
  for (auto it = std::sregex_iterator(notes.begin(), notes.end(), path); it != std::sregex_iterator(); ++it) {
    const std::string found = (*it)[1];
    if (!std::regex_search(found, placeholder)) paths.insert(found);
  }
  return paths;
}

TEST(DocsPathsTest, EveryPathTheAutomationNotesNameIsInTheScene) {
  const std::set<std::string> paths = DocumentedPaths();
  ASSERT_GT(paths.size(), 40u) << "the notes' paths were not read";
  app::testing::TempDir dir;
  app::testing::ReturningPlayer(dir / "data");
  {
    auto prefs = engine::Prefs::Open(dir / "data/prefs.db");
    // The notes' example of an own work of another level.
    prefs->SetString("mywork_items", "BeachClub_5");
    prefs->Save();
  }
  app::testing::HeadlessApp headless(dir / "data", {}, 360, 640);
  ASSERT_TRUE(headless.started()) << headless.startError();
  // A board opened and left: its tiles wait in the pool.
  ASSERT_EQ(headless.Run(
                "ads nofill\ntap StartGameButton\nopen-picture JapanHome 4\nwait 0.5\nkey back\nframes 1\n"),
            0)
      << headless.lastError();
  // As scripts find them: objects, and the elements a component shows as its children.
  app::ObjectLookup lookup(headless.app().scene());
  for (const std::string& p : paths)
    EXPECT_FALSE(lookup.FindAll(p).empty())
        << "docs/automation.md names " << p << ", which is no object of the scene";
}

}  // namespace
