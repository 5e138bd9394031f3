// docs/screenshots/ (shown in the README, listed in the metainfo) is what scripts/make-screenshots
// makes with this build: a change that shows on those screens fails here until the pictures are
// taken again (scripts/make-screenshots, then commit them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/app_test_support.h"
#include "engine/image/image_codec.h"

namespace {

TEST(ScreenshotsTest, TheCommittedScreenshotsAreWhatTheScriptMakes) {
  app::testing::TempDir out;
  const std::string source = HUEVILLE_SOURCE_DIR;
  const std::string command = "'" + source + "/scripts/make-screenshots' '" + out.path() + "' '" +
                              HUEVILLE_BINARY_DIR + "/hueville' >'" + (out / "make.log") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << app::testing::ReadText(out / "make.log");
  for (const char* name : {"home", "board", "complete", "map"}) {
    SCOPED_TRACE(name);
    // Pixels, not bytes: a PNG written by another encoder setting is the same picture.
    auto made = engine::LoadImageFile(out / (std::string(name) + ".png")).value_or(nullptr);
    auto committed = engine::LoadImageFile(source + "/docs/screenshots/" + name + ".png").value_or(nullptr);
    ASSERT_TRUE(made);
    ASSERT_TRUE(committed);
    ASSERT_EQ(made->width(), committed->width());
    ASSERT_EQ(made->height(), committed->height());
    const std::size_t bytes =
        static_cast<std::size_t>(made->width()) * made->height() * made->bytesPerPixel();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < bytes; ++i) differing += made->data()[i] != committed->data()[i];
    EXPECT_EQ(differing, 0u) << "run scripts/make-screenshots and commit docs/screenshots/";
  }
}

}  // namespace
