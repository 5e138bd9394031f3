/*
 * Checks where DataFolders places the data, config, cache and state folders, and which file names
 * it accepts. Resolve takes an override for the data folder and a lookup function in place of the
 * real environment, so the tests never touch the user's own settings. Folders are created later,
 * when a file in them is asked for.
 */
#include "engine/files/data_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/temp_folder.h"

namespace engine {
namespace {

TEST(DataFoldersTest, FollowsXdgRulesAndTheDataDirOverride) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::string dataDirOverride;
    std::string data;
    std::string config;
    std::string cache;
    std::string state;
  } const cases[] = {
      {"home only",
       {{"HOME", "/home/ann"}},
       "",
       "/home/ann/.local/share/hueville",
       "/home/ann/.config/hueville",
       "/home/ann/.cache/hueville",
       "/home/ann/.local/state/hueville"},
      {"xdg set",
       {{"HOME", "/home/ann"},
        {"XDG_DATA_HOME", "/d"},
        {"XDG_CONFIG_HOME", "/c/"},
        {"XDG_CACHE_HOME", "/k"},
        {"XDG_STATE_HOME", "/s"}},
       "",
       "/d/hueville",
       "/c/hueville",
       "/k/hueville",
       "/s/hueville"},
      // Relative XDG values would depend on the current folder; the rules say to ignore them.
      {"relative xdg ignored",
       {{"HOME", "/home/ann"},
        {"XDG_DATA_HOME", "rel"},
        {"XDG_CONFIG_HOME", ""},
        {"XDG_CACHE_HOME", "k"},
        {"XDG_STATE_HOME", "s"}},
       "",
       "/home/ann/.local/share/hueville",
       "/home/ann/.config/hueville",
       "/home/ann/.cache/hueville",
       "/home/ann/.local/state/hueville"},
      // A run's own data folder keeps its downloads and its log inside it.
      {"override",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "/k"}, {"XDG_STATE_HOME", "/s"}},
       "/tmp/run1",
       "/tmp/run1",
       "/home/ann/.config/hueville",
       "/tmp/run1/cache",
       "/tmp/run1"},
  };
  // An empty or relative XDG value falls back to the default under HOME, and the trailing slash of
  // "/c/" is not doubled when the folder name is joined on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto folders = DataFolders::Resolve(c.dataDirOverride, [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      // A name missing from the map gives null, as getenv does for an unset variable, which
      // differs from a variable set to the empty string.
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(folders.dataDir(), c.data);
    EXPECT_EQ(folders.configDir(), c.config);
    EXPECT_EQ(folders.cacheDir(), c.cache);
    EXPECT_EQ(folders.stateDir(), c.state);
  }
}

TEST(DataFoldersTest, CreatesFoldersOnDemandAndRefusesNamesThatLeaveThem) {
  test_support::TempFolder temp;
  auto folders = DataFolders::Resolve(temp.File("deep/data"), [&](const char* name) -> const char* {
    return std::string_view(name) == "XDG_CONFIG_HOME" ? temp.path().c_str() : nullptr;
  });
  // Resolve only works out paths and leaves the disk as it was.
  EXPECT_FALSE(std::filesystem::exists(temp.File("deep")));

  // Asking for a file creates the whole chain of missing folders, here both "deep" and "data", but
  // not the file itself.
  auto file = folders.DataFile("colorImage_JapanHome_7.png");
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(*file, temp.File("deep/data/colorImage_JapanHome_7.png"));
  EXPECT_TRUE(std::filesystem::is_directory(temp.File("deep/data")));
  // The override does not move the config folder, which still follows XDG_CONFIG_HOME.
  EXPECT_EQ(folders.ConfigFile("settings.json"), temp.File("hueville/settings.json"));

  // A name must be a single plain path component. The last entry has an explicit length of 3 to
  // keep its NUL; without it the string would be just "a", an ordinary name.
  const std::string bads[] = {"", ".", "..", "../prefs.db", "a/b.png", "/etc/passwd", std::string("a\0b", 3)};
  for (const std::string& bad : bads) {
    SCOPED_TRACE(bad);
    auto refused = folders.DataFile(bad);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error().empty());
  }

  // A file in the way of the folder is reported, not papered over.
  { std::ofstream(temp.File("blocked")) << "x"; }
  auto blocked = CreateFolders(temp.File("blocked/data"));
  EXPECT_FALSE(blocked);
  EXPECT_FALSE(blocked.error().empty());
}

}  // namespace
}  // namespace engine
