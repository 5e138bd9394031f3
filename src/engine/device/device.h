#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game asks of the phone itself: whether it is one, vibration, and opening an
// address with the system (browser or store app). A scene service. Addresses are opened
// through SDL_OpenURL only, never a shell, and only http and https ones.
class Device {
 public:
  struct Options {
    // Records instead of acting: nothing vibrates and no browser opens.
    bool headless = false;
  };

  Device() : Device(Options{}) {}
  explicit Device(Options options);

  // False on desktop builds; tests and scripts may pretend otherwise.
  bool isMobile() const { return isMobile_; }
  void SetMobile(bool mobile) { isMobile_ = mobile; }

  // A short buzz on phones; on desktop (or headless) only counted.
  void Vibrate();
  int vibrationCount() const { return vibrationCount_; }

  // True when the address was handed to the system (or recorded, headless).
  bool OpenUrl(std::string_view url);
  // Every address accepted by OpenUrl, in order.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // Hands finished files (an export) to the player. In a browser page they go to the system's share
  // sheet where the browser can share files and `share` asks for it, else they are downloaded; on
  // the desktop they are in the pictures folder already and nothing more happens. Headless runs
  // only record them.
  void OfferFiles(const std::vector<std::string>& paths, bool share);
  const std::vector<std::string>& offeredFiles() const { return offeredFiles_; }

  // An absolute http or https address with a host and no spaces or control characters.
  static bool IsOpenableUrl(std::string_view url);

 private:
  bool headless_;
  bool isMobile_;
  int vibrationCount_ = 0;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> offeredFiles_;
};

}  // namespace engine
