/*
 * Turns the program's arguments into CommandLineOptions by way of a table. The constructor fills
 * options_ with each option's name, argument names, help text and a function that checks and
 * stores the values. Parse looks a word up there, hands the words after it to that function and
 * stops at the first error; Usage prints the same table, so an option added in the constructor is
 * parsed and listed without further code. Rules that join two options are checked after the last
 * word, so their order on the command line does not matter.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>

#include "app/scene/built_in_picture.h"
#include "engine/core/float_text.h"

namespace app {
namespace {

using Args = std::span<const std::string>;
using Result = std::optional<std::string>;

// The member pointer says which bool to set, so one function serves all plain switches. The empty
// argument list makes Parse consume no further word, and giving a flag twice changes nothing.
CommandLine::Option Flag(std::string name, std::string help, bool CommandLineOptions::*field) {
  return {std::move(name), {}, std::move(help), [field](CommandLineOptions& o, Args) -> Result {
            o.*field = true;
            return std::nullopt;
          }};
}

CommandLine::Option Text(std::string name, std::string argument, std::string help,
                         std::string CommandLineOptions::*field) {
  // The name itself is moved into the table entry below, so the error message needs a copy of its
  // own.
  std::string optionName = name;
  return {std::move(name),
          {std::move(argument)},
          std::move(help),
          [field, optionName](CommandLineOptions& o, Args a) -> Result {
            // Parse has already checked that the argument is there, so a[0] exists; it can still
            // be an empty string, as from an unset shell variable in quotes.
            if (a[0].empty()) return optionName + " needs a non-empty value";
            o.*field = a[0];
            return std::nullopt;
          }};
}

// Reads one side of a screen size, from 1 to 16384.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test makes the number fill the whole text: "1080px" stops at the p and is refused.
  // Empty text and a number too large for an int come back as errors from from_chars.
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 16384)
    return std::nullopt;
  return value;
}

}  // namespace

// The order of these entries is the order of the help text. Each function writes to the options
// only once its values have passed, and an option given again overwrites the earlier value, except
// --pref, which adds to a list.
CommandLine::CommandLine() {
  options_.push_back(Flag("--headless", "run without a window on the fixed-step clock (needs --script)",
                          &CommandLineOptions::headless));
  options_.push_back(
      Text("--data-dir", "DIR",
           "folder for everything of the run: the store, pictures, log.txt, downloads in DIR/cache",
           &CommandLineOptions::dataDir));
  options_.push_back(Text("--script", "FILE", "automation script to run headless (docs/automation.md)",
                          &CommandLineOptions::scriptPath));
  options_.push_back({"--screen",
                      {"WxH"},
                      "screen size in pixels (headless 1080x1920, window 540x960)",
                      [](CommandLineOptions& o, Args a) -> Result {
                        auto size = ParseScreenSize(a[0]);
                        if (!size)
                          return "--screen wants WIDTHxHEIGHT in pixels, such as 1080x1920, not \"" + a[0] +
                                 "\"";
                        o.screenWidth = size->first;
                        o.screenHeight = size->second;
                        return std::nullopt;
                      }});
  options_.push_back(Text("--config", "FILE", "settings file (default: settings.json in the config folder)",
                          &CommandLineOptions::configPath));
  options_.push_back(Text("--assets", "DIR", "folder of the game's assets (default: beside the binary)",
                          &CommandLineOptions::assetDir));
  options_.push_back({"--open",
                      {"LEVEL", "N"},
                      "show built-in picture N of LEVEL on the board (JapanHome 5)",
                      [](CommandLineOptions& o, Args a) -> Result {
                        // The level is checked before the number, so when both are wrong the
                        // message is about the level.
                        if (!IsLevelName(a[0]))
                          return "--open: \"" + a[0] + "\" is not a level (" + LevelNames() + ")";
                        int number = 0;
                        auto [end, ec] = std::from_chars(a[1].data(), a[1].data() + a[1].size(), number);
                        // Only the lower bound is checked here: "0" and "5a" are refused, while a
                        // number beyond the level's last picture passes this point.
                        if (ec != std::errc() || end != a[1].data() + a[1].size() || number < 1)
                          return "--open: the picture number must be a whole number from 1, not \"" + a[1] +
                                 "\"";
                        o.openLevel = a[0];
                        o.openNumber = number;
                        return std::nullopt;
                      }});
  options_.push_back({"--lang",
                      {"CODE"},
                      "start in a language (de, ja, pt_BR, ...; system; pseudo), over the stored choice",
                      [](CommandLineOptions& o, Args a) -> Result {
                        const std::string& code = a[0];
                        // This checks the form only, letters with _ or - and at most 16
                        // characters, and not whether the language exists. The words system and
                        // pseudo pass by the same rule.
                        bool plain = !code.empty() && code.size() <= 16;
                        for (char c : code)
                          plain = plain &&
                                  ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-');
                        if (!plain)
                          return "--lang wants a language code such as de or pt_BR, not \"" + code + "\"";
                        o.language = code;
                        // Dashes become underscores, so pt-BR and pt_BR are stored alike.
                        std::replace(o.language.begin(), o.language.end(), '-', '_');
                        return std::nullopt;
                      }});
  options_.push_back({"--seed",
                      {"N"},
                      "seed of the random draws (headless: fixed unless given)",
                      [](CommandLineOptions& o, Args a) -> Result {
                        std::uint32_t seed = 0;
                        // For an unsigned type from_chars accepts no minus sign, so "-1" is
                        // refused instead of wrapping round, and 4294967296 is reported as out of
                        // range.
                        auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), seed);
                        if (ec != std::errc() || end != a[0].data() + a[0].size() || a[0].empty())
                          return "--seed wants a whole number from 0 to 4294967295, not \"" + a[0] + "\"";
                        o.seed = seed;
                        return std::nullopt;
                      }});
  options_.push_back({"--pref",
                      {"KEY", "TYPE", "VALUE"},
                      "store KEY (TYPE int, float or string) before the scene is built; repeatable",
                      [](CommandLineOptions& o, Args a) -> Result {
                        std::string error;
                        auto pref = PrefValue::Parse(a[0], a[1], a[2], error);
                        if (!pref) return "--pref: " + error;
                        // Each --pref is appended in the order given; the same key given twice
                        // leaves two entries in the list.
                        o.prefs.push_back(std::move(*pref));
                        return std::nullopt;
                      }});
  options_.push_back({"--platform",
                      {"desktop|mobile"},
                      "take the desktop paths (the default) or a phone's (pinch zoom, vibration)",
                      [](CommandLineOptions& o, Args a) -> Result {
                        if (a[0] != "desktop" && a[0] != "mobile")
                          return "--platform wants desktop or mobile, not \"" + a[0] + "\"";
                        // Sets the value both ways, so a later "desktop" undoes an earlier
                        // "mobile".
                        o.mobile = a[0] == "mobile";
                        return std::nullopt;
                      }});
  options_.push_back(
      {"--renderer",
       {"gl|sdl|auto"},
       "window: draw with OpenGL ES 2.0, SDL's renderer, or GL falling back to SDL (default); headless: gl "
       "draws through GL in a window of the screen's size (needs a display), else software",
       [](CommandLineOptions& o, Args a) -> Result {
         if (a[0] == "gl")
           o.renderer = engine::GraphicsBackend::Gl;
         else if (a[0] == "sdl")
           o.renderer = engine::GraphicsBackend::Sdl;
         else if (a[0] == "auto")
           o.renderer = engine::GraphicsBackend::Automatic;
         else
           return "--renderer wants gl, sdl or auto, not \"" + a[0] + "\"";
         return std::nullopt;
       }});
  options_.push_back({"--watchdog",
                      {"SECONDS"},
                      "a frame that runs longer than this is logged as a hang (default 10; 1 to 3600)",
                      [](CommandLineOptions& o, Args a) -> Result {
                        double seconds = 0;
                        // The range test is written as a negation so that NaN, which fails every
                        // comparison, is refused along with numbers outside 1 to 3600.
                        if (!engine::ParseFloatingText(a[0], seconds) || !(seconds >= 1 && seconds <= 3600))
                          return "--watchdog wants a number of seconds from 1 to 3600, not \"" + a[0] + "\"";
                        o.watchdogSeconds = seconds;
                        return std::nullopt;
                      }});
  options_.push_back(Flag("--watchdog-fail",
                          "headless: a hang ends the run with exit code 3 (see --watchdog)",
                          &CommandLineOptions::watchdogFail));
  options_.push_back({"--job-workers",
                      {"N"},
                      "worker threads for decoding and file writes (0 to 8, default 2); 0 runs each job "
                      "whole between two frames, as a web page without threads does",
                      [](CommandLineOptions& o, Args a) -> Result {
                        int workers = -1;
                        auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), workers);
                        // Zero is a valid choice with a meaning of its own, so only negative
                        // numbers and those above 8 are out of range.
                        if (ec != std::errc() || end != a[0].data() + a[0].size() || workers < 0 ||
                            workers > 8)
                          return "--job-workers wants a whole number from 0 to 8, not \"" + a[0] + "\"";
                        o.jobWorkers = workers;
                        return std::nullopt;
                      }});
  options_.push_back(Flag("--draw-every-frame",
                          "headless: rasterise every frame, not only those a screenshot reads",
                          &CommandLineOptions::drawEveryFrame));
  // This flag and --version are only recorded here; Parse lets them skip the rules that join
  // options, and the caller has to act on them.
  options_.push_back(Flag("--help", "show this help and exit", &CommandLineOptions::help));
  options_.push_back(Flag("--version", "show the version and exit", &CommandLineOptions::version));
}

std::optional<std::pair<int, int>> CommandLine::ParseScreenSize(std::string_view text) {
  // Splits at the first x: "1080x1920" gives "1080" and "1920". In "10x20x30" the second half is
  // "20x30", which ParseSide refuses, and a capital X does not separate.
  auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = ParseSide(text.substr(0, x));
  auto h = ParseSide(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

std::optional<CommandLineOptions> CommandLine::Parse(std::span<const std::string> arguments,
                                                     std::string& error) const {
  CommandLineOptions result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    const Option* option = nullptr;
    // The whole word must equal the name, so "--seed=5" is an unknown option; the value has to be
    // a word of its own.
    for (const auto& o : options_)
      if (o.name == word) option = &o;
    if (!option) {
      error = "unknown option \"" + word + "\" (see --help)";
      return std::nullopt;
    }
    std::size_t count = option->arguments.size();
    // Since i is below the size, this subtraction cannot wrap below zero. With "--open JapanHome"
    // at the end one word is left where two are needed, and the error reads "--open needs LEVEL
    // N".
    if (arguments.size() - i - 1 < count) {
      std::string names;
      for (const auto& a : option->arguments) names += " " + a;
      error = option->name + " needs" + names;
      return std::nullopt;
    }
    // The following words are taken as values whatever they look like: "--script --headless" makes
    // "--headless" the script's path. On an error the partly filled result is dropped.
    if (auto problem = option->apply(result, arguments.subspan(i + 1, count))) {
      error = *problem;
      return std::nullopt;
    }
    // Steps over the values, and the loop's own increment over the option's name: for "--seed 7
    // --headless" i goes from 0 to 1 here, then to 2.
    i += count;
  }
  // Leaves before the rules below, so "--help --headless" works without a script. An unknown word
  // or a bad value has already failed in the loop, even next to --help.
  if (result.help || result.version) return result;
  // Together with the next test this makes --headless and --script require each other.
  if (result.headless && result.scriptPath.empty()) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  if (!result.headless && !result.scriptPath.empty()) {
    error = "--script runs only with --headless";
    return std::nullopt;
  }
  if (!result.headless && result.watchdogFail) {
    error = "--watchdog-fail runs only with --headless";
    return std::nullopt;
  }
  return result;
}

std::optional<CommandLineOptions> CommandLine::Parse(int argc, const char* const* argv,
                                                     std::string& error) const {
  std::vector<std::string> arguments;
  // Starts at 1 because argv[0] is the program's own name. With no further arguments the list is
  // empty and the default options come back.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Parse(arguments, error);
}

std::string CommandLine::Usage() const {
  std::string text =
      "usage: hueville [options]\n"
      "       hueville --headless --data-dir DIR --script FILE [--screen WxH]\n\noptions:\n";
  for (const auto& o : options_) {
    std::string left = "  " + o.name;
    for (const auto& a : o.arguments) left += " " + a;
    // Help texts line up at column 24: "  --help" is padded from 8 characters to 24. A left part
    // that is already that long, such as "  --platform desktop|mobile" with 27, gets two spaces
    // instead so that its help does not run into it.
    if (left.size() < 24)
      left.resize(24, ' ');
    else
      left += "  ";
    text += left + o.help + "\n";
  }
  return text;
}

}  // namespace app
