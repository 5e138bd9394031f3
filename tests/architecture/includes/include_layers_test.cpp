#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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
  const auto slash = relative.find('/');
  const std::string top = relative.substr(0, slash);
  if (top != "game" || slash == std::string::npos) return top;
  const auto next = relative.find('/', slash + 1);
  if (next == std::string::npos) return top;
  return relative.substr(0, next);
}

// Rows of the table: folder -> the folders it may include (besides itself).
std::map<std::string, std::vector<std::string>> ReadTable(std::string& error) {
  std::ifstream in(SOURCE_DIR / "docs/architecture.md");
  if (!in) {
    error = "cannot read docs/architecture.md";
    return {};
  }
  std::map<std::string, std::vector<std::string>> table;
  const std::regex name("`([^`]+)`");
  bool inTable = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("## ")) inTable = line == "## Include table";
    if (!inTable || !line.starts_with("| `")) continue;
    const auto split = line.find('|', 1);
    const std::string folderCell = line.substr(1, split - 1), allowedCell = line.substr(split + 1);
    std::smatch m;
    if (!std::regex_search(folderCell, m, name)) continue;
    std::vector<std::string>& allowed = table[m[1].str()];
    for (auto it = std::sregex_iterator(allowedCell.begin(), allowedCell.end(), name);
         it != std::sregex_iterator(); ++it)
      allowed.push_back((*it)[1].str());
  }
  if (table.empty()) error = "docs/architecture.md has no include table";
  return table;
}

bool Allows(const std::vector<std::string>& allowed, const std::string& folder) {
  for (const std::string& a : allowed)
    if (folder == a || folder.starts_with(a + "/")) return true;
  return false;
}

TEST(IncludeLayersTest, EveryIncludeOfSrcKeepsToTheTable) {
  std::string error;
  const auto table = ReadTable(error);
  ASSERT_TRUE(error.empty()) << error;

  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> broken;
  std::set<std::string> unknownFolders;
  int includes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SOURCE_DIR / "src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), SOURCE_DIR / "src").generic_string();
    const std::string folder = FolderOf(file);
    const auto row = table.find(folder);
    if (row == table.end()) {
      unknownFolders.insert(folder);
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      ++includes;
      const std::string target = m[1].str();
      const std::string where = "src/" + file + ":" + std::to_string(number) + " includes \"" + target + "\"";
      if (!fs::exists(SOURCE_DIR / "src" / target)) {
        broken.push_back(where + ", which is not a path under src/");
        continue;
      }
      const std::string targetFolder = FolderOf(target);
      if (targetFolder != folder && !Allows(row->second, targetFolder))
        broken.push_back(where + ": " + folder + " may not include " + targetFolder);
    }
  }
  EXPECT_GT(includes, 1000) << "the walk found too few includes to be the whole tree";
  for (const std::string& folder : unknownFolders)
    ADD_FAILURE() << "src/" << folder << " has no row in the include table of docs/architecture.md";
  std::string report;
  for (const std::string& b : broken) report += "\n  " + b;
  EXPECT_TRUE(broken.empty()) << broken.size()
                              << " include(s) break the table of docs/architecture.md:" << report;
}

TEST(IncludeLayersTest, FoldersAreTheSubsystemOfGameAndTheLayerElsewhere) {
  EXPECT_EQ(FolderOf("game/board/palette/palette_bar.h"), "game/board");
  EXPECT_EQ(FolderOf("game/core/c_utils.h"), "game/core");
  EXPECT_EQ(FolderOf("engine/core/scene.h"), "engine");
  EXPECT_EQ(FolderOf("app/scene/board_screen.h"), "app");
}

}  // namespace
