// The automation notes name the scene's objects by path for scripts written outside the team: every
// such path (a name with a slash, and no placeholder such as NAME, N or X_Y in it) is found in the
// real scene, once its screens have been built (the library, a board opened and left, the own works).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "app/app_test_support.h"
#include "app/script/object_lookup.h"
#include "engine/store/prefs.h"

namespace {

// A path: names of letters, digits, '_' and spaces joined by '/', perhaps from the root, the first
// name starting with a letter or '_'. (Plain string work: GCC 12's std::regex trips its own
// uninitialised-use warning under the sanitizers.)
bool IsPath(std::string_view text) {
  if (text.starts_with('/')) text.remove_prefix(1);
  if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
  if (text.find('/') == std::string_view::npos || text.ends_with('/') ||
      text.find("//") != std::string_view::npos)
    return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ' || c == '/';
  });
}

// Placeholders of the notes' own (BuyRow_N, Tile_X_Y, LibraryItem_NAME, DIR/cache, ...), words of
// commands ("tap ...") and benchmark names.
bool HasPlaceholder(const std::string& path) {
  static const std::set<std::string> PLACEHOLDERS = {"N",     "K",    "X",   "Y", "NAME",
                                                     "LEVEL", "SIDE", "DIR", "GL"};
  if (std::islower(static_cast<unsigned char>(path[0])) || path.starts_with("BM_")) return true;
  std::string word;
  for (char c : path + "/") {
    if (c == '/' || c == '_' || c == ' ') {
      if (PLACEHOLDERS.contains(word)) return true;
      word.clear();
    } else {
      word += c;
    }
  }
  return false;
}

std::set<std::string> DocumentedPaths() {
  const std::string notes = app::testing::ReadText(std::string(HUEVILLE_SOURCE_DIR) + "/docs/automation.md");
  std::set<std::string> paths;
  // Every text between two backquotes that reads as a path (a closing backquote may open the next).
  for (std::size_t open = notes.find('`'); open != std::string::npos;) {
    const std::size_t close = notes.find('`', open + 1);
    if (close == std::string::npos) break;
    const std::string found = notes.substr(open + 1, close - open - 1);
    if (IsPath(found)) {
      if (!HasPlaceholder(found)) paths.insert(found);
      open = notes.find('`', close + 1);
    } else {
      open = close;
    }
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
