/*
 * Sorts the regular files directly inside the data folder into two lists, downloads and logs, then
 * moves each list to its own folder. The listing is complete before the first move, so the
 * directory does not change under the iterator. Both lists go through one lambda, whose flag
 * decides what happens when the target name is taken. Failures are gathered as text in the result
 * and do not stop the remaining files.
 */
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
engine::Result<void> MoveFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return {};
  // Crossing devices is the one rename error a copy can get round; any other is reported as it is.
  if (ec != std::errc::cross_device_link)
    return engine::Error("cannot move " + from.string() + " to " + to.string() + ": " + ec.message());
  auto bytes = engine::ReadFileBytes(from.string());
  if (!bytes) return engine::Error("cannot read " + from.string());
  // The original is removed only after this write succeeds, so a failed copy loses nothing.
  if (auto written = engine::WriteFileAtomic(to.string(), *bytes); !written) return written;
  fs::remove(from, ec);
  return {};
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
  // With keepExisting a taken name deletes the source and counts as moved; without it the source
  // stays and is not counted.
  auto moveInto = [&](const std::vector<fs::path>& files, const std::string& folder, bool keepExisting) {
    if (files.empty()) return;
    if (auto created = engine::CreateFolders(folder); !created) {
      result.problems.push_back(created.error());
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
      if (auto moved = MoveFile(file, target))
        ++result.moved;
      else
        result.problems.push_back(moved.error());
    }
  };
  moveInto(downloads, folders.cacheDir(), true);
  moveInto(logs, folders.stateDir(), false);
  return result;
}

}  // namespace app
