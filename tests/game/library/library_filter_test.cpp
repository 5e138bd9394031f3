#include "game/library/library_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/library/daily_picture.h"
#include "game/library/picture_categories.h"

namespace game {
namespace {

using Entry = LibraryFilter::Entry;

LItem Record(std::string name, std::string category, std::string displayName = {}) {
  LItem item;
  item.itemName = std::move(name);
  item.category = std::move(category);
  item.displayName = std::move(displayName);
  return item;
}

// Catalogue entries as "c:INDEX", level ones as "l:INDEX".
std::vector<std::string> Shown(const LibraryFilter& filter, std::string_view chip, std::string_view search) {
  std::vector<std::string> out;
  for (const Entry& e : filter.Select(chip, search))
    out.push_back((e.catalogue ? "c:" : "l:") + std::to_string(e.index));
  return out;
}

TEST(LibraryFilter, ChipsAndSearchChooseAndOrderThePictures) {
  LibraryFilter filter;
  filter.SetLevel({"cherry blossom", "", "frog by the pond"});
  filter.SetRecords({Record("fox", "animals", "Fox"), Record("sea_turtle", "animals"),
                     Record("pizza", "food", "Pizza"), Record("mystery", "no-such-category"),
                     Record("plain", "")});
  struct Case {
    const char* chip;
    const char* search;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      // All: the catalogue's newest first, then the level in its order.
      {"all", "", {"c:4", "c:3", "c:2", "c:1", "c:0", "l:0", "l:1", "l:2"}},
      {"level", "", {"l:0", "l:1", "l:2"}},
      {"animals", "", {"c:1", "c:0"}},
      // Unknown and missing categories are "other".
      {"other", "", {"c:4", "c:3"}},
      {"toys", "", {}},
      // A search: any case, surrounding spaces dropped; names with '_' match with spaces.
      {"all", "  FOX ", {"c:0"}},
      {"all", "sea turtle", {"c:1"}},
      {"animals", "pizza", {}},
      // The category's English name matches too, and so do the level's names.
      {"all", "food and", {"c:2"}},
      {"all", "o", {"c:4", "c:3", "c:2", "c:0", "l:0", "l:2"}},
      {"level", "frog", {"l:2"}},
      {"level", "   ", {"l:0", "l:1", "l:2"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown(filter, c.chip, c.search), c.shown) << c.chip << " / " << c.search;
}

TEST(LibraryFilter, AllShowsOnlyTheNewestTwelveUntilASearch) {
  LibraryFilter filter;
  filter.SetLevel({"a", "b"});
  std::vector<LItem> records;
  for (int i = 0; i < 30; ++i) records.push_back(Record("p" + std::to_string(i), "animals"));
  filter.SetRecords(records);
  auto all = filter.Select("all", "");
  ASSERT_EQ(all.size(), LibraryFilter::NEWEST_ON_TOP + 2);
  EXPECT_EQ(all.front(), (Entry{true, 29}));
  EXPECT_EQ(all[LibraryFilter::NEWEST_ON_TOP - 1], (Entry{true, 18}));
  EXPECT_EQ(filter.Select("all", "p").size(), 30u);
  EXPECT_EQ(filter.Select("animals", "").size(), 30u);
  // A download adds after the stored records: the new ones are the newest.
  filter.AddRecords({Record("late", "food")});
  EXPECT_EQ(filter.Select("all", "").front(), (Entry{true, 30}));
}

TEST(PictureCategories, KeysAreStableAndUnknownOnesAreOther) {
  EXPECT_EQ(PictureCategories::Of("animals").name.id, "Animals");
  EXPECT_EQ(PictureCategories::Of("").key, PictureCategories::OTHER);
  EXPECT_EQ(PictureCategories::Of("Animals").key, PictureCategories::OTHER);
  EXPECT_GE(PictureCategories::All().size(), 13u);
  EXPECT_EQ(PictureCategories::All().back().key, PictureCategories::OTHER);
  EXPECT_EQ(PictureCategories::NameOf(PictureCategories::ALL).id, "All");
}

TEST(DailyPicture, OneRecordPerLocalDateTheSameAllDay) {
  constexpr double DAY = 86400;
  const std::int64_t day = DailyPicture::DayOf(20000 * DAY + 60);
  EXPECT_EQ(day, 20000);
  EXPECT_EQ(DailyPicture::DayOf(20000 * DAY + DAY - 1), day);
  EXPECT_EQ(DailyPicture::DayOf(20000 * DAY - 1), day - 1);
  // Every record comes up, and neighbouring days rarely repeat a record.
  std::vector<int> seen(50, 0);
  int repeats = 0;
  for (std::int64_t d = 0; d < 2000; ++d) {
    const std::size_t i = DailyPicture::IndexFor(d, 50);
    ASSERT_LT(i, 50u);
    ++seen[i];
    repeats += i == DailyPicture::IndexFor(d + 1, 50);
  }
  for (int count : seen) EXPECT_GT(count, 10);
  EXPECT_LT(repeats, 100);
}

}  // namespace
}  // namespace game
