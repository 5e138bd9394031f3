/*
 * Checks how catalogue text becomes a list of picture records, and what is refused on the way. A
 * record with an unusable name is dropped while its neighbours stay, but a member of the wrong
 * type makes Parse return nothing for the whole text. Image addresses are resolved against the
 * address of the catalogue itself. The last test follows the same path from the copy kept in the
 * preferences, where the address comes from the GameConfig.
 */
#include "game/library/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/core/platform.h"
#include "game/shell/game_config.h"

namespace game {
namespace {

// The "/cat/" folder in the path tells the two relative forms apart: "images/fox.png" lands under
// /cat/, while "/g/fox.png" starts from the root of the host.
constexpr std::string_view BASE = "http://127.0.0.1:9/cat/catalogue.json";

// Keeps order and duplicates, so a comparison notices a record that was moved, merged or lost.
std::vector<std::string> Names(const std::vector<LItem>& items) {
  std::vector<std::string> names;
  for (const LItem& item : items) names.push_back(item.itemName);
  return names;
}

TEST(Catalogue, PlainNamesOnly) {
  struct Case {
    std::string name;
    bool plain;
  };
  // The length limit lies between 64 and 65 characters. A dot is fine inside a name but not at its
  // start. The last case passes its length because a string built from the bare literal would end
  // at the zero byte and become "a", which is a plain name.
  for (const Case& c : std::vector<Case>{{"fox", true},
                                         {"Fox-2_b.v1", true},
                                         {std::string(64, 'a'), true},
                                         {std::string(65, 'a'), false},
                                         {"", false},
                                         {".hidden", false},
                                         {"..", false},
                                         {"a/b", false},
                                         {"a\\b", false},
                                         {"../x", false},
                                         {"a b", false},
                                         {"caf\xc3\xa9", false},
                                         {std::string("a\0b", 3), false}}) {
    EXPECT_EQ(Catalogue::IsPlainItemName(c.name), c.plain) << c.name;
  }
}

TEST(Catalogue, ParsesRecordsInOrderResolvingRelativeAddresses) {
  // Five records go in and three come out: the two names with a slash are dropped. The repeated
  // "fox" stays, and the unknown "extra" member does no harm.
  auto parsed = Catalogue::Parse(R"({"version": 3, "items": [
      {"itemName": "fox", "colorImageUrl": "images/fox.png", "grayImageUrl": "/g/fox.png",
       "videoToUnlock": true, "extra": [1, 2], "category": "animals", "displayName": "Red fox"},
      {"itemName": "a/b"}, {"itemName": "../up"},
      {"itemName": "owl", "colorImageUrl": "https://cdn.example.org/owl.png"},
      {"itemName": "fox"}]})",
                                 BASE);
  ASSERT_TRUE(parsed);
  const auto& items = parsed->items;
  ASSERT_EQ(Names(items), (std::vector<std::string>{"fox", "owl", "fox"}));
  EXPECT_EQ(items[0].colorImageUrl, "http://127.0.0.1:9/cat/images/fox.png");
  EXPECT_EQ(items[0].grayImageUrl, "http://127.0.0.1:9/g/fox.png");
  EXPECT_TRUE(items[0].videoToUnlock);
  EXPECT_EQ(items[0].category, "animals");
  EXPECT_EQ(items[0].displayName, "Red fox");
  // An address that is already absolute is kept as it stands.
  EXPECT_EQ(items[1].colorImageUrl, "https://cdn.example.org/owl.png");
  // Absent members: empty and false (a picture without a category is in "other").
  EXPECT_EQ(items[1].grayImageUrl, "");
  EXPECT_EQ(items[1].category, "");
  EXPECT_FALSE(items[1].videoToUnlock);
}

TEST(Catalogue, WhatIsNoCatalogueGivesNothing) {
  // The brackets balance, so the text is well-formed and only nested very deep. It has to end in
  // the same refusal as the rest.
  std::string deep = std::string(100, '[') + std::string(100, ']');
  // One bad member is enough to refuse everything. Types are not converted, so 1 does not pass for
  // true, and a null address is not the same as an absent one.
  for (std::string text : std::vector<std::string>{
           "", "not json", "[]", R"({"items": {}})", R"({"other": []})", R"({"items": [1]})",
           R"({"items": [{"itemName": 7}]})", R"({"items": [{"itemName": "a", "videoToUnlock": 1}]})",
           R"({"items": [{"itemName": "a", "colorImageUrl": null}]})",
           R"({"items": [{"itemName": "a", "category": 3}]})",
           R"({"items": [{"itemName": "a", "displayName": ["A"]}]})", R"({"items": [)",
           R"({"items": )" + deep + "}"}) {
    EXPECT_FALSE(Catalogue::Parse(text, BASE)) << text;
  }
  // An empty list is still a catalogue: the result has a value with no items in it, unlike the
  // refused texts above.
  auto empty = Catalogue::Parse(R"({"items": []})", BASE);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->items.empty());
}

TEST(Catalogue, DroppedNamesAreCountedInOneLineWithoutTheirText) {
  std::vector<std::string> lines;
  // Listening lasts as long as the guard. The list is declared first so that it outlives the
  // listener writing to it.
  auto guard =
      engine::Log::Listen([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  // The first name holds an escaped line break; copied into the log, it would split the message in
  // two.
  auto parsed = Catalogue::Parse(
      R"({"items": [{"itemName": "../secret\n"}, {"itemName": "x/y"}, {"itemName": "ok"}]})", BASE);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->items.size(), 1u);
  // Two dropped names give one line, not one each. This has to stop the test on failure, since
  // lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("dropped 2 record"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("secret"), std::string::npos);
}

TEST(Catalogue, DownloadedItemsComeFromTheStoredCopy) {
  engine::Scene scene;
  auto& prefs = scene.AddService(engine::Prefs::Open(""));
  auto binding = Platform::Bind(scene);
  auto& config = scene.CreateObject("GameConfig").AddComponent<GameConfig>();
  // The stored text does not hold its own address, so "b.png" can only be resolved through this
  // one.
  config.jsonUrl = std::string(BASE);
  EXPECT_TRUE(Catalogue::GetDownloadedItems().empty());
  prefs.SetString(Catalogue::KeyPref,
                  R"({"items": [{"itemName": "b", "colorImageUrl": "b.png"}, {"itemName": "a"}]})");
  auto items = Catalogue::GetDownloadedItems();
  EXPECT_EQ(Names(items), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(items[0].colorImageUrl, "http://127.0.0.1:9/cat/b.png");
  // The copy is read anew on each call, so the change shows at once. Damaged text gives an empty
  // list, the same as no stored copy.
  prefs.SetString(Catalogue::KeyPref, "garbage");
  EXPECT_TRUE(Catalogue::GetDownloadedItems().empty());
}

}  // namespace
}  // namespace game
