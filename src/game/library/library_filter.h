#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/library/l_item.h"

namespace game {

// Which pictures the library grid shows for a chip and a search text. Pure: the browser keeps the
// thumbnails, this only chooses and orders.
//
//   chip "all"        no search: the NEWEST_ON_TOP newest catalogue pictures (the document's last
//                     records, newest first), then the level's own pictures in their order;
//                     with a search: every matching catalogue picture, newest first, then the
//                     matching level pictures
//   chip "level"      the level's own pictures (matching the search, when there is one)
//   chip CATEGORY     the catalogue pictures of that category, newest first (matching the search)
//
// A search matches when its text, without surrounding spaces and in any case, is part of the
// picture's name (its display name, else its item name) or of its category's English name or key.
class LibraryFilter {
 public:
  static constexpr std::size_t NEWEST_ON_TOP = 12;

  struct Entry {
    bool catalogue = false;
    // Into the level's pictures or the catalogue records.
    std::size_t index = 0;
    bool operator==(const Entry&) const = default;
  };

  // `levelNames`: the level's pictures' names, in order (empty names match no search).
  void SetLevel(std::vector<std::string> levelNames);
  void SetRecords(const std::vector<LItem>& records);
  void AddRecords(const std::vector<LItem>& records);
  std::size_t recordCount() const { return recordKeys_.size(); }

  std::vector<Entry> Select(std::string_view chip, std::string_view search) const;

  // Lower-case ASCII, surrounding spaces removed: the form searches compare in.
  static std::string Fold(std::string_view text);

 private:
  struct RecordKey {
    std::string category;  // the category's key (unknown keys are "other")
    std::string text;      // folded name, category name and key, one per line
  };
  static RecordKey KeyOf(const LItem& record);

  std::vector<std::string> levelKeys_;
  std::vector<RecordKey> recordKeys_;
};

}  // namespace game
