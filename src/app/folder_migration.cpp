#include "app/folder_migration.h"

#include <filesystem>
#include <vector>

#include "engine/files/atomic_file.h"
#include "game/library/catalogue.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Within one file system a rename; across two (a cache on another disk) a durable copy, then the
// original goes.
bool MoveFile(const fs::path& from, const fs::path& to, std::string& problem) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) {
    problem = "cannot move " + from.string() + " to " + to.string() + ": " + ec.message();
    return false;
  }
  auto bytes = engine::ReadFileBytes(from.string());
  if (!bytes || !engine::WriteFileAtomic(to.string(), *bytes, &problem)) {
    if (problem.empty()) problem = "cannot read " + from.string();
    return false;
  }
  fs::remove(from, ec);
  return true;
}

}  // namespace

FolderMigration MoveToXdgFolders(const engine::DataFolders& folders) {
  FolderMigration result;
  const fs::path data = folders.dataDir();
  std::vector<fs::path> downloads, logs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (game::Catalogue::IsDownloadFileName(name)) downloads.push_back(entry.path());
    if ((name == "log.txt" || name == "log.1.txt") && fs::path(folders.stateDir()) != data)
      logs.push_back(entry.path());
  }
  auto moveInto = [&](const std::vector<fs::path>& files, const std::string& folder, bool keepExisting) {
    if (files.empty()) return;
    std::string problem;
    if (!engine::CreateFolders(folder, &problem)) {
      result.problems.push_back(problem);
      return;
    }
    for (const fs::path& file : files) {
      const fs::path target = fs::path(folder) / file.filename();
      if (fs::exists(target, ec)) {
        // The folder's own copy is the newer one (or the log of a newer run): the old one goes.
        if (keepExisting) {
          fs::remove(file, ec);
          ++result.moved;
        }
        continue;
      }
      if (MoveFile(file, target, problem))
        ++result.moved;
      else
        result.problems.push_back(problem);
    }
  };
  moveInto(downloads, folders.cacheDir(), true);
  moveInto(logs, folders.stateDir(), false);
  return result;
}

}  // namespace app
