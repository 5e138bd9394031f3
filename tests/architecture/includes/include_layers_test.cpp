#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Every include of src/ against the include table of docs/architecture.md.

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_DIR = HUEVILLE_SOURCE_DIR;

// The folder a path under src/ belongs to: "engine", "services", "app", or "game/<subsystem>".
std::string FolderOf(const std::string& relative) {
  // For "game/board/palette/x.h" the slashes are at 4 and 10, which gives "game/board". A file
  // directly under game/ has no second slash and yields plain "game".
  const auto slash = relative.find('/');
  const std::string top = relative.substr(0, slash);
  if (top != "game" || slash == std::string::npos) return top;
  const auto next = relative.find('/', slash + 1);
  if (next == std::string::npos) return top;
  return relative.substr(0, next);
}

// The `quoted` names of a table cell, in order.
std::vector<std::string> BacktickNames(const std::string& cell) {
  std::vector<std::string> names;
  // The search resumes after each closing backtick, so a closing mark is never taken for the next
  // opening one. An unclosed backtick ends the list, and an empty pair adds no name.
  for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
    const std::size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    if (close > open + 1) names.push_back(cell.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return names;
}

// The target of a line `#include "target"` (spaces allowed around the '#'); empty for any other line.
// (Plain string work: GCC's std::regex trips its own uninitialised-use warning under the sanitizers.)
std::string QuotedInclude(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return {};
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
  // Whatever follows the keyword must be a quote, so angle-bracket includes and longer words such
  // as include_next come back empty.
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != '"') return {};
  const std::size_t close = line.find('"', i + 1);
  return close == std::string::npos ? std::string() : line.substr(i + 1, close - i - 1);
}

// Rows of the table: folder -> the folders it may include (besides itself).
std::map<std::string, std::vector<std::string>> ReadTable(std::string& error) {
  std::ifstream in(SOURCE_DIR / "docs/architecture.md");
  if (!in) {
    error = "cannot read docs/architecture.md";
    return {};
  }
  std::map<std::string, std::vector<std::string>> table;
  bool inTable = false;
  std::string line;
  while (std::getline(in, line)) {
    // Only second-level headings switch the state: a "### " line has '#' as its third character
    // and leaves the table open.
    if (line.starts_with("## ")) inTable = line == "## Include table";
    // The header and separator rows do not start with a backticked cell and are dropped here.
    if (!inTable || !line.starts_with("| `")) continue;
    const auto split = line.find('|', 1);
    const std::string folderCell = line.substr(1, split - 1), allowedCell = line.substr(split + 1);
    const std::vector<std::string> folderNames = BacktickNames(folderCell);
    if (folderNames.empty()) continue;
    // Indexing creates the row even when the second cell names nothing, so a folder that may
    // include no other is still known. Repeated rows for one folder add up.
    std::vector<std::string>& allowed = table[folderNames.front()];
    for (std::string& name : BacktickNames(allowedCell)) allowed.push_back(std::move(name));
  }
  if (table.empty()) error = "docs/architecture.md has no include table";
  return table;
}

// The folder a library of CMakeLists.txt is built from ("hueville_game_board" is game/board,
// "hueville_game" the whole game); empty for a library from outside (SDL2::SDL2, ...).
std::string FolderOfLibrary(std::string name) {
  if (name.starts_with("${G}_")) name = "hueville_game_" + name.substr(5);
  if (name == "hueville_game") return "game";
  if (name.starts_with("hueville_game_")) return "game/" + name.substr(14);
  for (const char* layer : {"engine", "services", "app"})
    if (name == std::string("hueville_") + layer) return layer;
  return {};
}

// The libraries of CMakeLists.txt and the folders each links to: the calls
// hueville_folder_library(NAME FOLDER DEPENDS ...) and, for the app, hueville_link_check(NAME ...).
std::map<std::string, std::set<std::string>> ReadLibraries(std::string& error) {
  std::ifstream in(SOURCE_DIR / "CMakeLists.txt");
  if (!in) {
    error = "cannot read CMakeLists.txt";
    return {};
  }
  std::string text;
  for (std::string line; std::getline(in, line);) text += line + "\n";
  std::map<std::string, std::set<std::string>> libraries;
  for (const std::string call : {"hueville_folder_library(", "hueville_link_check("}) {
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      if (at > 0 && text[at - 1] != '\n') continue;  // a mention, not a call at a line's start
      const std::size_t close = text.find(')', at);
      std::istringstream words(text.substr(at + call.size(), close - at - call.size()));
      std::vector<std::string> args;
      for (std::string word; words >> word;) args.push_back(word);
      if (args.empty() || (call == "hueville_link_check(" && args[0] != "hueville_app")) continue;
      std::set<std::string>& folders = libraries[FolderOfLibrary(args[0])];
      for (std::size_t i = 1; i < args.size(); ++i)
        if (std::string folder = FolderOfLibrary(args[i]); !folder.empty()) folders.insert(folder);
    }
  }
  if (libraries.empty()) error = "CMakeLists.txt declares no library of a folder";
  return libraries;
}

// The added slash keeps matches on whole path parts: "game" admits "game/board", but "game/co"
// does not admit "game/core".
bool Allows(const std::vector<std::string>& allowed, const std::string& folder) {
  for (const std::string& a : allowed)
    if (folder == a || folder.starts_with(a + "/")) return true;
  return false;
}

TEST(IncludeLayersTest, EveryIncludeOfSrcKeepsToTheTable) {
  std::string error;
  const auto table = ReadTable(error);
  ASSERT_TRUE(error.empty()) << error;

  std::vector<std::string> broken;
  std::set<std::string> unknownFolders;
  int includes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SOURCE_DIR / "src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    // The generic form has forward slashes on every platform, which FolderOf splits on.
    const std::string file = fs::relative(entry.path(), SOURCE_DIR / "src").generic_string();
    const std::string folder = FolderOf(file);
    const auto row = table.find(folder);
    // The set reports a folder without a row once, however many files it holds; their includes are
    // neither checked nor counted.
    if (row == table.end()) {
      unknownFolders.insert(folder);
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string target = QuotedInclude(line);
      if (target.empty()) continue;
      ++includes;
      const std::string where = "src/" + file + ":" + std::to_string(number) + " includes \"" + target + "\"";
      // Targets are resolved from src/ alone, so naming a neighbour by its bare file name counts
      // as broken.
      if (!fs::exists(SOURCE_DIR / "src" / target)) {
        broken.push_back(where + ", which is not a path under src/");
        continue;
      }
      const std::string targetFolder = FolderOf(target);
      // A folder may include itself without being listed in its own row.
      if (targetFolder != folder && !Allows(row->second, targetFolder))
        broken.push_back(where + ": " + folder + " may not include " + targetFolder);
    }
  }
  // Without this floor, a walk that met no files would pass with nothing broken.
  EXPECT_GT(includes, 1000) << "the walk found too few includes to be the whole tree";
  for (const std::string& folder : unknownFolders)
    ADD_FAILURE() << "src/" << folder << " has no row in the include table of docs/architecture.md";
  std::string report;
  for (const std::string& b : broken) report += "\n  " + b;
  EXPECT_TRUE(broken.empty()) << broken.size()
                              << " include(s) break the table of docs/architecture.md:" << report;
}

// The linker holds the code to the same table: each folder's library links to the folders of its
// row and no others, so a library cannot be given a dependency that the table does not allow.
TEST(IncludeLayersTest, EachFoldersLibraryLinksToExactlyItsRow) {
  std::string error;
  const auto table = ReadTable(error);
  ASSERT_TRUE(error.empty()) << error;
  const auto libraries = ReadLibraries(error);
  ASSERT_TRUE(error.empty()) << error;
  for (const auto& [folder, allowed] : table) {
    SCOPED_TRACE(folder);
    const auto library = libraries.find(folder);
    ASSERT_NE(library, libraries.end()) << "no library is built from src/" << folder;
    EXPECT_EQ(library->second, std::set<std::string>(allowed.begin(), allowed.end()));
  }
  EXPECT_EQ(libraries.size(), table.size()) << "a library of CMakeLists.txt has no row in the table";
}

TEST(IncludeLayersTest, FoldersAreTheSubsystemOfGameAndTheLayerElsewhere) {
  EXPECT_EQ(FolderOf("game/board/palette/palette_bar.h"), "game/board");
  EXPECT_EQ(FolderOf("game/core/c_utils.h"), "game/core");
  EXPECT_EQ(FolderOf("engine/core/scene.h"), "engine");
  EXPECT_EQ(FolderOf("app/scene/board_screen.h"), "app");
}

}  // namespace
