#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_thread_watchdog.h"
#include "app/script/pref_value.h"
#include "engine/render/graphics.h"

namespace app {

// What the command line asks of a run of the app (AppConfig is made of it). Sizes of 0 mean "the
// default for the mode".
struct RunOptions {
  bool headless = false;
  std::string dataDir;   // --data-dir; empty: the user's data folder
  std::string assetDir;  // --assets; empty: the asset folder beside the binary (DefaultAssetDir)
  // --screen WxH; 0: 1080 x 1920 headless, 540 x 960 points in a window.
  int screenWidth = 0;
  int screenHeight = 0;
  // --open LEVEL N: built-in picture N of LEVEL is shown on the board at start; none when empty.
  std::string openLevel;
  int openNumber = 0;
  // --lang CODE: the language of this run ("system": the system's; "pseudo": the test language);
  // empty: the stored choice, else the system's (a window only).
  std::string language;
  // --seed N: the random draws' seed; none: App::HEADLESS_SEED headless (scripts repeat), a fresh
  // one from the system's entropy in a window (every start draws differently).
  std::optional<std::uint32_t> seed;
  // --draw-every-frame: headless runs rasterise only the frames whose pixels are read (a
  // screenshot); this rasterises every one, as a window does. The scene behaves the same either way.
  bool drawEveryFrame = false;
  // --pref KEY TYPE VALUE, in order: written to the store before the scene is built.
  std::vector<PrefValue> prefs;
  // --platform mobile: the phone's paths (pinch zoom, vibration) on this machine; the device and
  // screen say mobile.
  bool mobile = false;
  // --renderer gl|sdl|auto: what draws into the window (headless runs always draw in software).
  engine::GraphicsBackend renderer = engine::GraphicsBackend::Automatic;
  // --watchdog SECONDS: a frame running longer is a hang; --watchdog-fail: a hang ends a headless
  // run with exit code 3. See MainThreadWatchdog.
  double watchdogSeconds = MainThreadWatchdog::DEFAULT_SECONDS;
  bool watchdogFail = false;
  // --job-workers N: worker threads of the job queue; 0 runs each job between two frames.
  int jobWorkers = 2;
};

// What the command line asked for: a run's options and the program's own.
struct CommandLineOptions : RunOptions {
  bool help = false;
  bool version = false;
  std::string scriptPath;
  std::string configPath;  // empty: settings.json in the user's config folder
};

// The program's options. Each option is one row of a table (name, argument names, help text and
// the function that stores its value), so a new option is a new row and --help lists it.
class CommandLine {
 public:
  // Exit code for usage errors and bad settings.
  static constexpr int USAGE_ERROR = 2;

  struct Option {
    std::string name;                    // "--data-dir"
    std::vector<std::string> arguments;  // names shown in the usage, e.g. {"DIR"}
    std::string help;
    // Stores the option's arguments; returns an error text when they are not acceptable.
    std::function<std::optional<std::string>(CommandLineOptions&, std::span<const std::string>)> apply;
  };

  CommandLine();

  // Parses argv[1..]; nothing (and the reason in `error`, one line) when the line is not usable.
  std::optional<CommandLineOptions> Parse(std::span<const std::string> arguments, std::string& error) const;
  std::optional<CommandLineOptions> Parse(int argc, const char* const* argv, std::string& error) const;

  std::string Usage() const;
  const std::vector<Option>& options() const { return options_; }

  // "WxH" with both sides in 1..16384.
  static std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text);

 private:
  std::vector<Option> options_;
};

}  // namespace app
