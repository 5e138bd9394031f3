/*
 * Answers a chip and a search with an ordered list of places in the level's pictures and the
 * catalogue records. Names are folded once, when they are set or added, and kept at the index of
 * their picture, so Select only compares text and returns indexes that the caller resolves in its
 * own lists.
 */
#include "game/library/library_filter.h"

#include "game/library/picture_categories.h"

namespace game {

std::string LibraryFilter::Fold(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of blanks alone gives an empty string, which Select takes as no search.
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  std::string folded(text);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

LibraryFilter::RecordKey LibraryFilter::KeyOf(const LItem& record) {
  const PictureCategory& category = PictureCategories::Of(record.category);
  RecordKey key;
  key.category = std::string(category.key);
  std::string name = record.displayName.empty() ? record.itemName : record.displayName;
  // Item names join words with '_' or '-': "sea_turtle" is found by "sea turtle" too.
  if (record.displayName.empty())
    for (char& c : name)
      if (c == '_' || c == '-') c = ' ';
  // The line breaks keep a search from matching across the end of a name and the start of a
  // category.
  key.text = Fold(name) + "\n" + Fold(category.name.id) + "\n" + key.category;
  return key;
}

void LibraryFilter::SetLevel(std::vector<std::string> levelNames) {
  levelKeys_.clear();
  // An empty name keeps its slot too, or later indexes would point at the wrong picture.
  for (const std::string& name : levelNames) levelKeys_.push_back(Fold(name));
}

void LibraryFilter::SetRecords(const std::vector<LItem>& records) {
  recordKeys_.clear();
  AddRecords(records);
}

void LibraryFilter::AddRecords(const std::vector<LItem>& records) {
  recordKeys_.reserve(recordKeys_.size() + records.size());
  for (const LItem& record : records) recordKeys_.push_back(KeyOf(record));
}

std::vector<LibraryFilter::Entry> LibraryFilter::Select(std::string_view chip,
                                                        std::string_view search) const {
  const std::string query = Fold(search);
  const bool searching = !query.empty();
  std::vector<Entry> shown;
  const bool all = chip == PictureCategories::ALL;
  const bool level = chip == PictureCategories::LEVEL;
  if (!level) {
    std::size_t taken = 0;
    for (std::size_t i = recordKeys_.size(); i-- > 0;) {
      const RecordKey& key = recordKeys_[i];
      if (!all && key.category != chip) continue;
      if (searching && key.text.find(query) == std::string::npos) continue;
      shown.push_back({true, i});
      // With 30 records this takes 29 down to 18 and stops; a search or a category chip runs on to
      // record 0.
      if (all && !searching && ++taken == NEWEST_ON_TOP) break;
    }
  }
  if (all || level) {
    for (std::size_t i = 0; i < levelKeys_.size(); ++i) {
      if (searching && (levelKeys_[i].empty() || levelKeys_[i].find(query) == std::string::npos)) continue;
      shown.push_back({false, i});
    }
  }
  return shown;
}

}  // namespace game
