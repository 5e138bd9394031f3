// The made pictures' files and stored list: names, files first, nothing listed without them.

#include "game/create/creation_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/app_test_support.h"
#include "engine/image/image_codec.h"
#include "engine/store/sqlite_prefs.h"

namespace {

// The folder is declared before the store because members are built in that order and the store's
// file lies in it. Destruction runs the other way, so the store goes first.
struct CreationStoreTest : ::testing::Test {
  app::testing::TempDir dir;
  std::unique_ptr<engine::SqlitePrefs> prefs = engine::SqlitePrefs::Open(dir / "prefs.db");
  engine::Texture color{4, 4};
  engine::Texture gray{4, 4};

  // A store that fails to open ends the test here, before its body would dereference a null
  // pointer.
  void SetUp() override {
    ASSERT_TRUE(prefs);
    color.Fill(engine::Color::FromBytes(200, 40, 40));
    gray.Fill(engine::Color::FromBytes(90, 90, 90));
  }
};

// One counter serves every level: the first BeachClub picture gets 2 because JapanHome took 1. The
// stored number is the last one used, and the list joins the names with a bar in the order they
// were added.
TEST_F(CreationStoreTest, NamesCountUpPerLevelAndBothFilesAreWritten) {
  auto first = game::CreationStore::Add(*prefs, dir.path(), "JapanHome", color, gray);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, "JapanHomec1");
  auto second = game::CreationStore::Add(*prefs, dir.path(), "BeachClub", color, gray);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, "BeachClubc2");
  EXPECT_EQ(prefs->GetInt("last_create_item", 0), 2);
  EXPECT_EQ(prefs->GetString("mycreate_items", ""), "JapanHomec1|BeachClubc2");
  // PNG is lossless, so the pixels can be compared exactly.
  auto stored = engine::LoadImageFile(dir / "colorImage_JapanHomec1.png").value_or(nullptr);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->pixels(), color.pixels());
  EXPECT_TRUE(std::filesystem::exists(dir / "grayImage_JapanHomec1.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "colorImage_BeachClubc2.png"));

  // Saved with the files: a fresh store on the same file reads them back.
  prefs.reset();
  auto reopened = engine::SqlitePrefs::Open(dir / "prefs.db");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(game::CreationStore::List(*reopened), (std::vector<std::string>{"JapanHomec1", "BeachClubc2"}));
}

// A failed write must leave both the counter and the list unset, so the number is not used up and
// no entry points at an absent file.
TEST_F(CreationStoreTest, FilesThatCannotBeWrittenListNothing) {
  const std::string missing = dir / "no-such-folder";
  std::string error;
  EXPECT_FALSE(game::CreationStore::Add(*prefs, missing, "JapanHome", color, gray, &error));
  EXPECT_NE(error.find("colorImage_JapanHomec1.png"), std::string::npos) << error;
  EXPECT_FALSE(prefs->HasKey("last_create_item"));
  EXPECT_FALSE(prefs->HasKey("mycreate_items"));
  // The next try takes the same name.
  auto name = game::CreationStore::Add(*prefs, dir.path(), "JapanHome", color, gray);
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, "JapanHomec1");
}

}  // namespace
