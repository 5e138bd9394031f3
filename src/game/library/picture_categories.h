#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

// The library's picture categories: a stable key (in catalogue documents, object names and the
// translations) and its English name, in the order the chips show them. Catalogue pictures without a
// category, or with a key not listed here, are in OTHER.
struct PictureCategory {
  std::string_view key;
  std::string_view name;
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
  // The English name of a chip's key (ALL and LEVEL included); the key itself when unknown.
  static std::string_view NameOf(std::string_view key);
};

}  // namespace game
