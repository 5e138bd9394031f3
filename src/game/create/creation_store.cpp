/*
 * Saves a picture made from a photo as a colour PNG and a gray PNG and records its name in the
 * preferences. Add derives the name from the stored counter, writes the files and only then
 * touches the preferences. List reads back the one string that Add rewrites, so the two must agree
 * on its key and format.
 */
#include "game/create/creation_store.h"

#include "engine/image/image_codec.h"
#include "engine/store/prefs.h"
#include "game/core/c_utils.h"
#include "game/core/picture_name.h"
#include "game/core/pref_keys.h"

namespace game {

std::string CreationStore::ColorFileName(std::string_view pictureName) {
  return "colorImage_" + std::string(pictureName) + ".png";
}

std::string CreationStore::GrayFileName(std::string_view pictureName) {
  return "grayImage_" + std::string(pictureName) + ".png";
}

std::vector<std::string> CreationStore::List(const engine::Prefs& prefs) {
  return CUtils::BuildListFromString<std::string>(prefs.GetString(keys::MYCREATE_ITEMS, ""));
}

std::optional<std::string> CreationStore::Add(engine::Prefs& prefs, const std::string& dataFolder,
                                              std::string_view levelName, const engine::Texture& color,
                                              const engine::Texture& gray, std::string* error) {
  // The new number is stored only after both files are written, so a failed attempt uses none up:
  // with 4 stored, each try is number 5 until one succeeds.
  const int n = prefs.GetInt(keys::LAST_CREATE_ITEM, 0) + 1;
  const std::string name = PictureName::Photo(levelName, n);
  if (dataFolder.empty()) {
    if (error) *error = "no data folder to write the picture's files to";
    return std::nullopt;
  }
  for (const auto& [file, texture] :
       {std::pair{ColorFileName(name), &color}, std::pair{GrayFileName(name), &gray}}) {
    if (!engine::SavePngFile(dataFolder + "/" + file, *texture)) {
      if (error) *error = "cannot write " + file;
      return std::nullopt;
    }
  }
  // The whole list is one stored string, so adding a name means reading it, appending and writing
  // it all back.
  std::vector<std::string> list = List(prefs);
  list.push_back(name);
  prefs.SetInt(keys::LAST_CREATE_ITEM, n);
  prefs.SetString(keys::MYCREATE_ITEMS, CUtils::BuildStringFromCollection(list));
  prefs.Save();
  return name;
}

}  // namespace game
