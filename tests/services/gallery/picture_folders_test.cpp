// Which folders the gallery shows and in what order their pictures come.

#include "services/gallery/picture_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "app/app_test_support.h"
#include "services/gallery/thumbnail_loader.h"

namespace {

namespace fs = std::filesystem;

// Replaces the process environment with a map, giving null for an unset name as getenv does. The
// lambda owns the map, and the returned pointers point into it, so they hold only as long as that
// function object lives.
services::Environment Env(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> const char* {
    auto it = values.find(name);
    return it == values.end() ? nullptr : it->second.c_str();
  };
}

TEST(PictureFolders, XdgFolderUserDirsFileOrHomePicturesPlusTheSettingsFolder) {
  app::testing::TempDir home;
  fs::create_directories(home / "Pictures");
  fs::create_directories(home / "Bilder");
  fs::create_directories(home / "extra");
  app::testing::WriteText(home / ".config/user-dirs.dirs",
                          "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");

  // Bilder wins although Pictures exists too: the user-dirs file comes before the default folder,
  // and its $HOME is replaced by the value from the environment passed in.
  EXPECT_EQ(services::PictureFolders("", Env({{"HOME", home.path()}})),
            (std::vector<std::string>{home / "Bilder"}));
  // The variable beats the file, which still names Bilder, and the settings folder is added after
  // it.
  EXPECT_EQ(services::PictureFolders(home / "extra",
                                     Env({{"HOME", home.path()}, {"XDG_PICTURES_DIR", home / "Pictures"}})),
            (std::vector<std::string>{home / "Pictures", home / "extra"}));
  // With neither the variable nor the file, Pictures under the home folder is the fallback.
  fs::remove(home / ".config/user-dirs.dirs");
  EXPECT_EQ(services::PictureFolders("", Env({{"HOME", home.path()}})),
            (std::vector<std::string>{home / "Pictures"}));
  // Missing folders are left out; the same folder twice is shown once.
  EXPECT_EQ(services::PictureFolders(
                home / "Pictures", Env({{"HOME", home / "nobody"}, {"XDG_PICTURES_DIR", home / "Pictures"}})),
            (std::vector<std::string>{home / "Pictures"}));
  // Without even HOME there is nothing to build a path from, and the result is an empty list.
  EXPECT_TRUE(services::PictureFolders("", Env({})).empty());
}

void Touch(const std::string& path, std::time_t when) {
  // Written first and dated second, because writing sets the modification time to now.
  app::testing::WriteText(path, "x");
  utimbuf times{when, when};
  ASSERT_EQ(utime(path.c_str(), &times), 0);
}

TEST(PictureFolders, PngAndJpegNewestFirst) {
  app::testing::TempDir a, b;
  Touch(a / "old.png", 1000);
  // The upper-case ending checks that extensions match without regard to case.
  Touch(a / "new.JPG", 3000);
  Touch(b / "middle.jpeg", 2000);
  // Two files of equal age, written b before a: the expected order is by name, so it does not
  // depend on when they were created.
  Touch(b / "same-time-b.png", 1500);
  Touch(b / "same-time-a.png", 1500);
  // Both unsupported files are dated newest, so they would head the list if they got through.
  Touch(a / "notes.txt", 4000);
  Touch(a / "anim.gif", 4000);
  // A folder whose name ends like a picture must not be listed.
  fs::create_directories(a / "folder.png");
  std::vector<std::string> paths;
  // The two folders are merged into one order by age: the file from b dated 2000 lands between
  // those from a dated 3000 and 1000.
  for (const auto& e : services::ListGalleryImages({a.path(), b.path()})) paths.push_back(e.path);
  EXPECT_EQ(paths, (std::vector<std::string>{a / "new.JPG", b / "middle.jpeg", b / "same-time-a.png",
                                             b / "same-time-b.png", a / "old.png"}));
}

// With workers and without (as in a web page without threads), the same verdicts.
class ThumbnailLoaderTest : public ::testing::TestWithParam<int> {};

TEST_P(ThumbnailLoaderTest, DecodesOffTheMainThreadInOrderAndMarksFailures) {
  const std::string data = std::string(HUEVILLE_SOURCE_DIR) + "/tests/services/gallery/data/";
  // Declared before the loader, so the queue is destroyed after it.
  engine::JobQueue queue(GetParam());
  services::ThumbnailLoader loader;
  loader.Start(queue, {data + "orientation_6.jpg", data + "missing.png", data + "upright.png"}, 8);
  std::vector<services::ThumbnailLoader::Result> results;
  // Frames go by until every thumbnail is in; the bound only turns a hang into a failure.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!loader.done() && std::chrono::steady_clock::now() < until) {
    // With 0 workers no other thread runs the jobs, so the loop has to poll the queue for any
    // thumbnail to be made.
    queue.Poll();
    for (auto& r : loader.Poll()) results.push_back(std::move(r));
    std::this_thread::yield();
  }
  // Fatal on failure, since the checks below index three results.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].index, 0);
  EXPECT_EQ(results[1].index, 1);
  EXPECT_EQ(results[2].index, 2);
  ASSERT_TRUE(results[0].texture);
  EXPECT_EQ(results[0].texture->width(), 8);
  // A file that cannot be loaded still yields a result, with its index and no texture, so the
  // caller can tell which entry failed.
  EXPECT_FALSE(results[1].texture);
  ASSERT_TRUE(results[2].texture);
  // Stopping a loader that is still busy returns at once and hands back nothing more.
  loader.Start(queue, std::vector<std::string>(50, data + "upright.png"), 8);
  loader.Stop();
  // Stopping counts as done, even though the fifty thumbnails have not been handed over.
  EXPECT_TRUE(loader.done());
  // Gives jobs that were already queued or running a chance to finish; their results must still
  // not reach the stopped loader.
  for (int i = 0; i < 5; ++i) queue.Poll();
  EXPECT_TRUE(loader.Poll().empty());
}

INSTANTIATE_TEST_SUITE_P(, ThumbnailLoaderTest, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& mode) {
                           // Test names must be unique within the suite, so a second non-zero
                           // worker count would need a name of its own here.
                           return mode.param == 0 ? std::string("NoThreads") : std::string("Workers");
                         });

}  // namespace
