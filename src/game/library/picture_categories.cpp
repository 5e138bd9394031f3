#include "game/library/picture_categories.h"

namespace game {
namespace {

constexpr PictureCategory CATEGORIES[] = {
    {"animals", "Animals"},
    {"food", "Food and drink"},
    {"plants", "Flowers and plants"},
    {"nature", "Nature and weather"},
    {"vehicles", "Vehicles"},
    {"buildings", "Buildings and places"},
    {"people", "People and jobs"},
    {"faces", "Faces and feelings"},
    {"sports", "Sports"},
    {"music", "Music"},
    {"fantasy", "Fantasy"},
    {"holidays", "Holidays"},
    {"clothes", "Clothes"},
    {"toys", "Toys and games"},
    {"objects", "Objects"},
    {PictureCategories::OTHER, "Other"},
};

}  // namespace

std::span<const PictureCategory> PictureCategories::All() {
  return CATEGORIES;
}

const PictureCategory& PictureCategories::Of(std::string_view key) {
  for (const PictureCategory& c : CATEGORIES)
    if (c.key == key) return c;
  return CATEGORIES[std::size(CATEGORIES) - 1];
}

std::string_view PictureCategories::NameOf(std::string_view key) {
  if (key == ALL) return "All";
  if (key == LEVEL) return "This level";
  for (const PictureCategory& c : CATEGORIES)
    if (c.key == key) return c.name;
  return key;
}

}  // namespace game
