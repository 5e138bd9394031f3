#pragma once

#include <sys/types.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace web_e2e {

// Debian's chromium in headless mode (WebGL through SwiftShader), driven by chromedriver over
// the WebDriver protocol: one browser, one window, for one test.
class WebDriver {
 public:
  static constexpr const char* CHROMIUM = "/usr/bin/chromium";
  static constexpr const char* CHROMEDRIVER = "/usr/bin/chromedriver";

  // Starts chromedriver and a browser whose page is WIDTH x HEIGHT CSS pixels at `pixelRatio`;
  // nothing (and the reason) when no browser can start here.
  static std::unique_ptr<WebDriver> Start(int width, int height, double pixelRatio, bool touch,
                                          std::string& error);
  WebDriver() = default;
  WebDriver(const WebDriver&) = delete;
  WebDriver& operator=(const WebDriver&) = delete;
  ~WebDriver();

  bool Navigate(const std::string& url);
  std::string Title();
  // Waits (real time, up to `seconds`) for a title that starts with "hueville:" and returns it;
  // empty when none came.
  std::string WaitForResult(double seconds);
  // Runs JavaScript in the page (the body of a function) and returns its result.
  // `async`: the script calls its last argument with the result (a promise's end).
  nlohmann::json Execute(const std::string& script, const nlohmann::json& args = nlohmann::json::array(),
                         bool async = false);
  // The languages the browser asks for from the next page on (navigator.languages), as a
  // comma-separated list in the order of preference ("ja,en").
  bool SetLanguages(const std::string& languages);
  bool Back();
  // Chooses `file` in the page's first file input, as a player choosing it in the browser's picker.
  bool ChooseFile(const std::string& file);
  // Tabs of the same browser (one profile: the same origin's storage and locks).
  std::string CurrentTab();
  std::string OpenTab();
  bool SwitchTo(const std::string& tab);
  bool CloseTab();
  // A finger's tap at a point of the page (CSS pixels), as real touch events.
  bool Tap(double x, double y);
  // A finger (or with `mouse`, the mouse's button) pressed at one point, moved to another over
  // `milliseconds`, and lifted.
  bool Drag(double x1, double y1, double x2, double y2, int milliseconds, bool mouse = false);
  // What the browser printed to the page's console since the last call, one line each.
  std::vector<std::string> ConsoleLines();

 private:
  nlohmann::json Call(const std::string& method, const std::string& path,
                      const nlohmann::json& body = nullptr);

  // chromedriver and Chromium keep their profiles and scratch folders here (their TMPDIR), so a
  // run leaves nothing behind in the system's temporary folder: a Chromium that quits leaves
  // about 10 MB of them there each time.
  test_support::TempFolder scratch_;
  pid_t driver_ = -1;
  int port_ = 0;
  std::string session_;
};

}  // namespace web_e2e
