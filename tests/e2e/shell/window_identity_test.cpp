// The game's window as a desktop sees it, read from a real X server (Xvfb) with xprop: its class
// is the desktop file's StartupWMClass, so a dock shows the window under its launcher, and it
// carries the game's icon.
#include "app/window_identity.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/image/image_codec.h"
#include "support/xvfb_display.h"

namespace {

using app::testing::ReadText;
using app::testing::TempDir;

// What `command` prints, or nothing when it fails.
std::optional<std::string> Output(const std::string& command, const TempDir& dir) {
  const std::string out = dir / "xprop.out";
  if (std::system((command + " >'" + out + "' 2>&1").c_str()) != 0) return std::nullopt;
  return ReadText(out);
}

std::string DesktopFileValue(const std::string& key) {
  std::ifstream desktop(std::string(HUEVILLE_SOURCE_DIR) + "/packaging/" + app::APP_ID + ".desktop");
  std::string line;
  while (std::getline(desktop, line))
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  return {};
}

TEST(WindowIdentityTest, TheWindowHasTheLaunchersClassAndTheGamesIcon) {
  if (!testing_support::XvfbInstalled() || std::system("command -v xprop >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb and xprop (scripts/install-deps installs xvfb and x11-utils)";
  std::string error;
  auto display = testing_support::XvfbDisplay::Start(640, 1024, error);
  ASSERT_TRUE(display) << error;
  TempDir dir;
  const std::string data = dir / "data";
  app::testing::HuevilleProcess window(
      {"--data-dir", data, "--renderer", "sdl"},
      {"DISPLAY=" + display->name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
       // SDL draws into the X window without GL, so no GL driver is loaded.
       "SDL_RENDER_DRIVER=software",
       // Under the sanitizers: the X11 libraries SDL loads itself and unloads at its end leave blocks
       // that LeakSanitizer can name no module for. The window's own paths are leak-checked with the
       // dummy driver (tests/app/program).
       "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1", "XDG_CONFIG_HOME=" + (dir / "config")});
  // The first frame comes after the window has its class and icon; the bound only guards a hang.
  for (int i = 0; i < 1500 && ReadText(data + "/log.txt").find("first frame drawn") == std::string::npos; ++i)
    usleep(20'000);
  ASSERT_NE(ReadText(data + "/log.txt").find("first frame drawn"), std::string::npos)
      << ReadText(data + "/log.txt");

  const std::string xprop = "DISPLAY=" + display->name() + " xprop -name Hueville -notype ";
  auto wmClass = Output(xprop + "WM_CLASS", dir);
  // Every CARDINAL, comma-separated: width, height, then one 0xAARRGGBB per pixel from the top row.
  auto icon = Output(xprop + "-f _NET_WM_ICON 32c '=$0+\\n' _NET_WM_ICON", dir);
  window.Signal(SIGTERM);
  const auto ended = window.Wait();
  EXPECT_EQ(ended.exitCode, 0) << ended.err.substr(ended.err.size() > 4000 ? ended.err.size() - 4000 : 0);

  ASSERT_TRUE(wmClass);
  const std::string startupClass = DesktopFileValue("StartupWMClass");
  EXPECT_EQ(startupClass, app::APP_ID);
  EXPECT_EQ(*wmClass, "WM_CLASS = \"" + startupClass + "\", \"" + startupClass + "\"\n");
  ASSERT_TRUE(icon);
  ASSERT_TRUE(icon->starts_with("_NET_WM_ICON=")) << *icon;
  std::vector<std::uint32_t> values;
  for (std::size_t at = icon->find('=') + 1; at < icon->size();) {
    values.push_back(static_cast<std::uint32_t>(std::stoul(icon->substr(at))));
    at = icon->find(',', at);
    at = at == std::string::npos ? icon->size() : at + 1;
  }
  auto expected = engine::LoadImageFile(std::string(HUEVILLE_SOURCE_DIR) + "/assets/" + app::WINDOW_ICON)
                      .value_or(nullptr);
  ASSERT_TRUE(expected);
  const int w = expected->width(), h = expected->height();
  ASSERT_EQ(values.size(), 2u + static_cast<std::size_t>(w * h));
  EXPECT_EQ(values[0], static_cast<std::uint32_t>(w));
  EXPECT_EQ(values[1], static_cast<std::uint32_t>(h));
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const engine::Color c = expected->GetPixel(x, h - 1 - y);
      auto byte = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
      const std::uint32_t argb = byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
      differing += values[2 + static_cast<std::size_t>(y * w + x)] != argb;
    }
  EXPECT_EQ(differing, 0) << "pixels of the window's icon that are not the game's";
}

}  // namespace
