/*
 * Holds the fixed table of picture categories and finds a key in it by a plain scan from the top.
 * Of and NameOf part ways on a key the table lacks: Of falls back to the last row, NameOf gives
 * the key back as the text to show.
 */
#include "game/library/picture_categories.h"

namespace game {
namespace {

// Row order is what All returns, and the OTHER row has to stay last because Of reaches it by
// position.
constexpr PictureCategory CATEGORIES[] = {
    {"animals", engine::MsgC("category", "Animals")},
    {"food", engine::MsgC("category", "Food and drink")},
    {"plants", engine::MsgC("category", "Flowers and plants")},
    {"nature", engine::MsgC("category", "Nature and weather")},
    {"vehicles", engine::MsgC("category", "Vehicles")},
    {"buildings", engine::MsgC("category", "Buildings and places")},
    {"people", engine::MsgC("category", "People and jobs")},
    {"faces", engine::MsgC("category", "Faces and feelings")},
    {"sports", engine::MsgC("category", "Sports")},
    {"music", engine::MsgC("category", "Music")},
    {"fantasy", engine::MsgC("category", "Fantasy")},
    {"holidays", engine::MsgC("category", "Holidays")},
    {"clothes", engine::MsgC("category", "Clothes")},
    {"toys", engine::MsgC("category", "Toys and games")},
    {"objects", engine::MsgC("category", "Objects")},
    {PictureCategories::OTHER, engine::MsgC("category", "Other")},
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

engine::MessageText PictureCategories::NameOf(std::string_view key) {
  // ALL and LEVEL have no row in the table, so they are answered before the scan; Of would turn
  // either into OTHER.
  if (key == ALL) return engine::MsgC("category", "All");
  if (key == LEVEL) return engine::MsgC("category", "This level");
  for (const PictureCategory& c : CATEGORIES)
    if (c.key == key) return c.name;
  // No catalogue has it: shown as it is.
  return {{}, key, {}};
}

}  // namespace game
