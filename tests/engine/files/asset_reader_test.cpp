/*
 * Checks that files below an asset root can be read and that names leading out of it are refused.
 * The fixture builds a small real tree in a temp folder for each test. Most reads go by root and
 * relative name; one test calls the SDL reader directly with a full path and a byte limit. Words
 * in the error text tell the kinds of failure apart.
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
    // Really exists, one level above the root, so a path that escapes would find something to
    // read.
    std::ofstream(temp.File("secret.txt")) << "outside";
    root = temp.File("assets");
  }
  test_support::TempFolder temp;
  std::string root;
};

TEST_F(AssetReaderTest, ReadsFilesInsideTheRoot) {
  std::string error;
  auto bytes = ReadAsset(root, "levels/one.json", &error);
  ASSERT_TRUE(bytes.has_value()) << error;
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{\"level\":1}");
  // A name that merely starts with two dots is an ordinary file.
  EXPECT_TRUE(ReadAsset(root + "/", "..notes").has_value());

  EXPECT_FALSE(ReadAsset(root, "levels/missing.json", &error).has_value());
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
  // The path exists but is a folder, which has to give its own message.
  EXPECT_FALSE(ReadAsset(root, "levels", &error).has_value());
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST_F(AssetReaderTest, ReadingThroughSdlStopsAtTheLimit) {
  const std::string path = temp.File("assets/levels/one.json");  // 11 bytes
  std::string error;
  // The limit is inclusive: 11 bytes pass at 11 and fail at 10.
  auto exact = ReadThroughSdl(path, 11, &error);
  ASSERT_TRUE(exact.has_value()) << error;
  EXPECT_EQ(exact->size(), 11u);
  EXPECT_FALSE(ReadThroughSdl(path, 10, &error).has_value());
  EXPECT_NE(error.find("larger than 10 bytes"), std::string::npos) << error;
  EXPECT_FALSE(ReadThroughSdl(temp.File("nothing-here"), 100, &error).has_value());
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(AssetReaderTest, RefusesPathsThatEscapeTheRoot) {
  // A path that climbs only as far as the root is refused as well, and so is an absolute path. The
  // last entry has an explicit length so that its zero byte stays inside; the part before that
  // byte names a file that exists.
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
    std::string error;
    EXPECT_FALSE(ReadAsset(root, path, &error).has_value());
    // Asking for this word makes sure the path was turned down as such and not merely found
    // missing.
    EXPECT_NE(error.find("refusing"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
