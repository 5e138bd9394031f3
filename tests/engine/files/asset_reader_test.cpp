/*
 * Checks that assets are read only from inside a root folder and that each kind of failure names
 * its cause. The fixture builds a temporary root with two files and puts one more file outside it.
 * ReadAsset is tried with good, missing and escaping paths, and ReadThroughSdl with a size limit.
 */
#include "engine/files/asset_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace engine {
namespace {

class AssetReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp.File("assets/levels"));
    std::ofstream(temp.File("assets/levels/one.json")) << "{\"level\":1}";
    std::ofstream(temp.File("assets/..notes")) << "dots";
    // Lies beside the root, not in it, as the target for the paths that try to escape.
    std::ofstream(temp.File("secret.txt")) << "outside";
    root = temp.File("assets");
  }
  test_support::TempFolder temp;
  std::string root;
};

TEST_F(AssetReaderTest, ReadsFilesInsideTheRoot) {
  auto bytes = ReadAsset(root, "levels/one.json");
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{\"level\":1}");
  // A name that merely starts with two dots is an ordinary file.
  EXPECT_TRUE(ReadAsset(root + "/", "..notes"));

  auto missing = ReadAsset(root, "levels/missing.json");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("missing.json"), std::string::npos) << missing.error();
  auto folder = ReadAsset(root, "levels");
  EXPECT_FALSE(folder);
  EXPECT_NE(folder.error().find("folder"), std::string::npos) << folder.error();
}

TEST_F(AssetReaderTest, ReadingThroughSdlStopsAtTheLimit) {
  const std::string path = temp.File("assets/levels/one.json");  // 11 bytes
  // The limit is inclusive: 11 bytes pass with a limit of 11 and are refused with 10.
  auto exact = ReadThroughSdl(path, 11);
  ASSERT_TRUE(exact) << exact.error();
  EXPECT_EQ(exact->size(), 11u);
  auto tooLarge = ReadThroughSdl(path, 10);
  EXPECT_FALSE(tooLarge);
  EXPECT_NE(tooLarge.error().find("larger than 10 bytes"), std::string::npos) << tooLarge.error();
  auto missing = ReadThroughSdl(temp.File("nothing-here"), 100);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("cannot open"), std::string::npos) << missing.error();
}

TEST_F(AssetReaderTest, RefusesPathsThatEscapeTheRoot) {
  // The last entry is built with an explicit length so that the NUL and the text after it stay in
  // the string. A call that stops at the NUL would see only levels/one.json, which exists.
  const std::string paths[] = {"../secret.txt",
                               "levels/../../secret.txt",
                               "levels/..",
                               "..",
                               temp.File("secret.txt"),
                               "/etc/passwd",
                               "..\\secret.txt",
                               "",
                               std::string("levels/one.json\0/../../secret.txt", 32)};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    auto refused = ReadAsset(root, path);
    EXPECT_FALSE(refused);
    // The wording matters: it tells a refused path from a file that was merely not found.
    EXPECT_NE(refused.error().find("refusing"), std::string::npos) << refused.error();
  }
}

}  // namespace
}  // namespace engine
