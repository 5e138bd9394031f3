#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/i18n/message.h"

namespace game {

// The library's picture categories: a stable key (in catalogue documents and object names) and its
// name as a message (English in the catalogue, translated for the player), in the order the chips
// show them. Catalogue pictures without a
// category, or with a key not listed here, are in OTHER.
struct PictureCategory {
  std::string_view key;
  engine::MessageText name;
};

class PictureCategories {
 public:
  static constexpr std::string_view OTHER = "other";
  // The two chips before the categories: the whole library, and the level's own pictures.
  static constexpr std::string_view ALL = "all";
  static constexpr std::string_view LEVEL = "level";

  // Every category, OTHER last.
  static std::span<const PictureCategory> All();
  // The category of a catalogue record's key: the listed one, else OTHER.
  static const PictureCategory& Of(std::string_view key);
  // The name of a chip's key (ALL and LEVEL included); the key itself when unknown.
  static engine::MessageText NameOf(std::string_view key);
};

}  // namespace game
