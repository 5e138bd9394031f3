/*
 * Builds picture names and filters stored lists of them, so that names read back from the store
 * pass the file-name check before use.
 */
#include "game/core/picture_name.h"

#include "engine/core/log.h"
#include "engine/files/data_folders.h"
#include "engine/store/prefs.h"
#include "game/core/c_utils.h"
#include "game/core/platform.h"

namespace game {

std::string PictureName::Library(std::string_view levelName, std::string_view itemName) {
  std::string name(levelName);
  name += '_';
  name += itemName;
  return name;
}

std::string PictureName::Photo(std::string_view levelName, int counter) {
  std::string name(levelName);
  name += 'c';
  name += std::to_string(counter);
  return name;
}

bool PictureName::IsFileSafe(std::string_view name) {
  constexpr std::size_t MAX_NAME = 200;
  // The empty test comes first because front() needs a character. '|' is refused since it
  // separates list entries and would split a name in two.
  return !name.empty() && name.size() <= MAX_NAME &&
         engine::DataFolders::IsPlainFileName(std::string(name) + ".png") &&
         name.find_first_of("\\|") == std::string_view::npos && name.front() != '.';
}

std::vector<std::string> PictureName::ReadList(std::string_view key) {
  engine::Prefs* prefs = Platform::prefs();
  std::vector<std::string> names =
      CUtils::BuildListFromString<std::string>(prefs ? prefs->GetString(key) : "");
  // Only the returned list is filtered, in its stored order; the stored text keeps the bad entry,
  // so each read logs it again.
  std::erase_if(names, [&](const std::string& name) {
    if (IsFileSafe(name)) return false;
    engine::Log::Warning("\"" + std::string(key) + "\": dropped an entry that is not a plain picture name");
    return true;
  });
  return names;
}

}  // namespace game
