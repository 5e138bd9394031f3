// The real game drawn through the GL backend: the same script run headless on the software path
// and with --renderer gl in a window of an X server of the test's own (Xvfb, Mesa's llvmpipe); the
// board's screenshots must agree within the backend test's tolerance. The board's full layers go
// to GL as cell grids, so this is where their look is held against the quads the CPU draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "support/temp_folder.h"
#include "support/xvfb_display.h"

namespace {

// A pixel matches when no channel differs by more than MAX_CHANNEL_DIFFERENCE (of 255). On a whole
// screen the two rasterisers part on the soft edges of every glyph and sprite (they filter
// textures differently), about 2 to 3 % of the pixels at 540 x 960; the tiles and their gaps agree.
// A layer missing or drawn at the wrong size would cost a large part of the board.
constexpr int MAX_CHANNEL_DIFFERENCE = 8;
constexpr double MIN_MATCHING_SHARE = 0.965;
constexpr double MAX_MEAN_DIFFERENCE = 2.5;  // of 255, over every channel of every pixel

const char* const SHOTS[] = {"fit", "painted", "zoomed", "highlight"};

std::string Script(const std::string& out) {
  return "open-picture JapanHome 5\n"
         "frames 5\n"
         "screenshot " +
         out +
         "/fit.png\n"
         "tile 2 5\n"
         "tile 3 5\n"
         "frames 3\n"
         "screenshot " +
         out +
         "/painted.png\n"
         "wheel 270 420 5\n"
         "wheel 270 420 5\n"
         "wheel 270 420 5\n"
         "frames 30\n"
         "screenshot " +
         out +
         "/zoomed.png\n"
         "tap NumberButton_2\n"
         "frames 3\n"
         "screenshot " +
         out +
         "/highlight.png\n"
         "quit\n";
}

struct Agreement {
  double matching = 0;  // share of pixels within MAX_CHANNEL_DIFFERENCE
  double mean = 255;    // mean channel difference, of 255
};

// How far two screenshots agree; `differences` gets the pixels out of tolerance in red over a faded `a`.
Agreement Compare(const engine::Texture& a, const engine::Texture& b, engine::Texture& differences) {
  if (a.width() != b.width() || a.height() != b.height()) return {};
  differences = engine::Texture(a.width(), a.height());
  std::size_t good = 0;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const engine::Color ca = a.GetPixel(x, y), cb = b.GetPixel(x, y);
      const float d = std::max(
          {std::abs(ca.r - cb.r), std::abs(ca.g - cb.g), std::abs(ca.b - cb.b), std::abs(ca.a - cb.a)});
      sum += (std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b) + std::abs(ca.a - cb.a)) *
             255.0 / 4;
      const bool same = d * 255.0f <= static_cast<float>(MAX_CHANNEL_DIFFERENCE) + 0.5f;
      good += same;
      differences.SetPixel(x, y,
                           same ? ca + (engine::Color::White() - ca) * 0.7f : engine::Color{1, 0, 0, 1});
    }
  const double pixels = static_cast<double>(a.width()) * a.height();
  return {static_cast<double>(good) / pixels, sum / pixels};
}

TEST(BoardThroughGl, LooksAsOnTheSoftwarePath) {
  if (!testing_support::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps)";
  std::string error;
  auto display = testing_support::XvfbDisplay::Start(640, 1000, error);
  ASSERT_TRUE(display) << error;
  test_support::TempFolder folder;

  auto run = [&](const std::string& name, std::vector<std::string> extraArgs) {
    const std::string out = folder / name;
    std::filesystem::create_directories(out);
    app::testing::WriteText(folder / (name + ".txt"), Script(out));
    std::vector<std::string> args{"--headless",
                                  "--data-dir",
                                  app::testing::ReturningPlayer(folder / (name + "-data")),
                                  "--screen",
                                  "540x960",
                                  "--script",
                                  folder / (name + ".txt"),
                                  "--watchdog-fail"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // Mesa keeps some of its allocations to the process's end; the game's own leaks are the other
    // tests' to find.
    app::testing::HuevilleProcess process(args, {"DISPLAY=" + display->name(), "LIBGL_ALWAYS_SOFTWARE=1",
                                                 "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"});
    const app::testing::ProcessResult result = process.Wait();
    EXPECT_EQ(result.exitCode, 0) << name << ":\n" << result.err;
    return result;
  };
  run("software", {});
  const app::testing::ProcessResult gl = run("gl", {"--renderer", "gl"});
  EXPECT_NE((gl.out + gl.err).find("drawing with OpenGL ES 2.0"), std::string::npos) << gl.err;

  for (const char* shot : SHOTS) {
    auto software =
        engine::LoadImageFile(folder / ("software/" + std::string(shot) + ".png")).value_or(nullptr);
    auto drawn = engine::LoadImageFile(folder / ("gl/" + std::string(shot) + ".png")).value_or(nullptr);
    ASSERT_TRUE(software && drawn) << shot;
    engine::Texture differences(1, 1);
    const Agreement agreement = Compare(*software, *drawn, differences);
    EXPECT_GE(agreement.matching, MIN_MATCHING_SHARE)
        << shot << ": " << agreement.matching * 100 << " % of pixels match";
    EXPECT_LE(agreement.mean, MAX_MEAN_DIFFERENCE) << shot;
    // Left in the build folder to look at when they do not agree.
    if (agreement.matching < MIN_MATCHING_SHARE || agreement.mean > MAX_MEAN_DIFFERENCE)
      (void)engine::SavePngFile(
          std::string(HUEVILLE_BINARY_DIR) + "/board_through_gl_" + shot + "_differences.png", differences);
  }
}

}  // namespace
