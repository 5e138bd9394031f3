#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/texture.h"
#include "engine/task/task.h"
#include "game/core/pref_keys.h"
#include "game/library/l_item.h"
#include "game/shell/c_utils_pictures.h"

namespace game {

// The remote picture catalogue: its document, the copy kept in the store, and the two images of a
// record. Everything a server sends is checked here before the game uses it; none of it is ever
// shown to the player as text.
//
// Document: {"items": [{"itemName": "fox", "colorImageUrl": "images/fox.png",
//                       "grayImageUrl": "images/fox_gray.png", "videoToUnlock": false,
//                       "category": "animals", "displayName": "Fox"}, ...]}
// Image addresses may be relative; they are resolved against the catalogue's own address.
class Catalogue {
 public:
  static constexpr std::string_view KeyPref = keys::LIBRARY_ITEMS;
  static constexpr std::size_t MAX_NAME_BYTES = 64;
  // Deeper JSON is no catalogue and would only cost stack and memory.
  static constexpr int MAX_DEPTH = 16;

  // A name that can safely become part of file names and store keys: 1 to 64 bytes of ASCII
  // letters, digits, '-', '_' and '.', not starting with a dot (so no "..", no slash, no
  // backslash, no hidden file).
  static bool IsPlainItemName(std::string_view name);

  // The cache files of a catalogue picture, by its library item name (level + "_" + "itemName").
  static std::string ColorFileName(std::string_view libraryItemName);
  static std::string GrayFileName(std::string_view libraryItemName);
  // Whether a file is one of those (or one moved aside as damaged): a download that belongs in the
  // cache folder. Pictures made from photos share the prefixes but not the level's "_", so they are
  // never taken for one.
  static bool IsDownloadFileName(std::string_view fileName);

  // The document's records, without those whose "itemName" is not a plain name (one log line
  // counts them); relative image addresses resolved against `baseUrl`. Nothing when the text is
  // not valid JSON, has no "items" array, or a member of the wrong type: then nothing of it is
  // used.
  static std::optional<LItems> Parse(std::string_view data, std::string_view baseUrl);
  // Parse against the configured catalogue address; empty when the text is no catalogue.
  static std::vector<LItem> GetLibraryItems(std::string_view data);
  // The records of the copy kept under KeyPref; empty when there is none.
  static std::vector<LItem> GetDownloadedItems();

  // Downloads the catalogue at `url` with the "secret-key" header; keeps the answer under
  // KeyPref when it holds at least one record, and hands its records to `onRecords`. Errors are
  // logged ("Error: GetDataFromServer - ..."); an empty or unusable answer changes nothing.
  static engine::Task Fetch(std::string url, std::string secretKey,
                            std::function<void(std::vector<LItem>)> onRecords);

  // Both images of a record, from their cache files or downloaded (CUtils::LoadPicture). A cached
  // pair that does not fit (not square, or colour and gray of different sizes) may be a damaged
  // cache: both files are moved aside and fetched once more. A download that is refused, or a
  // fresh pair that does not fit, is moved aside and noted (RefusedPair): it is not fetched again
  // until the catalogue gives the record other image addresses. `onPictures` runs only with a
  // sound pair.
  using PairCallback =
      std::function<void(std::shared_ptr<engine::Texture> color, std::shared_ptr<engine::Texture> gray)>;
  static engine::Task LoadPictures(LItem item, std::string colorFileName, std::string grayFileName,
                                   PairCallback onPictures);
  static bool IsSoundPair(const engine::Texture& color, const engine::Texture& gray);
  // Why a pair does not fit ("the colour picture is not square (256 x 1)"); empty when it does.
  static std::string PairFault(const engine::Texture& color, const engine::Texture& gray);
};

}  // namespace game
