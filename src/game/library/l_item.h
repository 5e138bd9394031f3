#pragma once

#include <string>
#include <vector>

namespace game {

// One picture of the catalogue document. Absent members leave their field empty or false.
struct LItem {
  std::string itemName;
  std::string colorImageUrl;
  std::string grayImageUrl;
  bool videoToUnlock = false;
};

// The document's "items", in document order.
struct LItems {
  std::vector<LItem> items;
};

}  // namespace game
