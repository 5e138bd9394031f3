#pragma once

#include <string>
#include <vector>

#include "engine/files/data_folders.h"

namespace app {

// What MoveToXdgFolders did: files moved, and files it could not move (each logged by the caller).
struct FolderMigration {
  int moved = 0;
  std::vector<std::string> problems;
};

// Earlier versions kept the catalogue's downloaded pictures and log.txt in the data folder. This
// moves them where they now belong, once: downloads into the cache folder (a file the cache holds
// already stays, the data folder's copy goes), the log into the state folder (unless one is there).
// Nothing is downloaded again and nothing else is touched; a file that cannot be moved stays where
// it was and is tried again at the next start.
FolderMigration MoveToXdgFolders(const engine::DataFolders& folders);

}  // namespace app
