#pragma once

#include <string>
#include <vector>

namespace game {

// LItem: a library item as the catalogue lists it.
// One picture of the catalogue document. Absent members leave their field empty or false.
struct LItem {
  std::string itemName;
  std::string colorImageUrl;
  std::string grayImageUrl;
  bool videoToUnlock = false;
  // Optional: a key of the category table (PictureCategories; others count as "other") and the
  // picture's name for the search. Neither is ever shown as text: they come from the server.
  std::string category{};
  std::string displayName{};
};

// LItems: the catalogue document's list of library items ("items"), in document order.
struct LItems {
  std::vector<LItem> items;
};

}  // namespace game
