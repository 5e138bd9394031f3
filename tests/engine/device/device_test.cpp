/*
 * Checks a headless device's mobile flag, its count of vibrations and which addresses it agrees to
 * open. Accepted addresses are read back from the device's own list, refusals from the warnings
 * that a log listener collects.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(Device, DesktopIsNotMobileAndVibrationIsOnlyCounted) {
  Device device(Device::Options{.headless = true});
  EXPECT_FALSE(device.isMobile());
  device.SetMobile(true);
  EXPECT_TRUE(device.isMobile());
  device.Vibrate();
  device.Vibrate();
  EXPECT_EQ(device.vibrationCount(), 2);
}

TEST(Device, OpensOnlyPlainWebAddresses) {
  std::vector<std::string> warnings;
  auto listening = Log::Listen([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  Device device(Device::Options{.headless = true});
  struct Case {
    std::string url;
    bool opens;
  };
  // The scheme may be in capitals, but another scheme, a missing host, a blank or a control
  // character is refused. The explicit length of 22 keeps the zero byte and the x after it; a
  // plain literal would end at 20.
  const std::vector<Case> cases = {
      {"https://play.google.com/store/apps/details?id=com.example.game", true},
      {"HTTP://example.com", true},
      {"fb://page/12345", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-a /bin/sh", false},
      {"https:/example.com", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {std::string("https://example.com/\0x", 22), false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    EXPECT_EQ(device.OpenUrl(c.url), c.opens) << c.url;
    if (c.opens) expected.push_back(c.url);
  }
  EXPECT_EQ(device.openedUrls(), expected);
  // Ten of the twelve cases are refused, so ten warnings are due.
  EXPECT_EQ(warnings.size(), cases.size() - expected.size());
}

}  // namespace
}  // namespace engine
