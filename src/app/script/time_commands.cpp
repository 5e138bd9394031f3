#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/app.h"
#include "app/script/script_runner.h"
#include "engine/core/scene.h"

namespace app {
namespace {

// The SECONDS of wait and sleep: from 0 to an hour.
std::optional<double> ParseSeconds(const std::string& text, std::string& error) {
  auto seconds = ParseScriptNumber(text);
  if (!seconds || *seconds < 0) {
    error = "SECONDS must be a number of seconds, not \"" + text + "\"";
    return std::nullopt;
  }
  if (*seconds > MAX_SCRIPT_SECONDS) {
    error = "SECONDS is out of range (at most 3600)";
    return std::nullopt;
  }
  return seconds;
}

}  // namespace

// wait, frames, clock and quit: the passing of time and the end of a run.
void AddTimeCommands(ScriptRunner& runner) {
  runner.AddCommand({"wait", "wait SECONDS", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
                       auto seconds = ParseSeconds(a[0].text, error);
                       if (!seconds) return nullptr;
                       auto frames = std::llround(*seconds / App::FRAME_SECONDS);
                       return [frames](ScriptContext& c) -> std::optional<std::string> {
                         c.Frames(frames);
                         return std::nullopt;
                       };
                     }});

  // sleep: real time passes, for scripts that something outside watches on the wall clock (a test
  // that kills the program in the middle of painting). Frames are stepped as a window steps them,
  // one per sixtieth of a second, so the game clock keeps pace with the wall clock; a slow frame is
  // not made up for.
  runner.AddCommand(
      {"sleep", "sleep SECONDS", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         auto seconds = ParseSeconds(a[0].text, error);
         if (!seconds) return nullptr;
         return [seconds = *seconds](ScriptContext& c) -> std::optional<std::string> {
           using Clock = std::chrono::steady_clock;
           const auto frame =
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(App::FRAME_SECONDS));
           const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(seconds));
           for (auto next = Clock::now(); next < end && !c.app().quitting();) {
             c.Frames(1);
             next = std::max(next + frame, Clock::now());
             std::this_thread::sleep_until(std::min(next, end));
           }
           return std::nullopt;
         };
       }});

  runner.AddCommand({"frames", "frames N", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
                       auto frames = ParseScriptInteger(a[0].text);
                       if (!frames || *frames < 0) {
                         error = "N must be a whole number of frames, not \"" + a[0].text + "\"";
                         return nullptr;
                       }
                       if (*frames > MAX_SCRIPT_FRAMES) {
                         error =
                             "N is out of range (at most " + std::to_string(MAX_SCRIPT_FRAMES) + " frames)";
                         return nullptr;
                       }
                       return [n = *frames](ScriptContext& c) -> std::optional<std::string> {
                         c.Frames(n);
                         return std::nullopt;
                       };
                     }});

  runner.AddCommand(WithoutFrames(
      {"clock", "clock +HOURS", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         auto hours = a[0].text.starts_with('+') ? ParseScriptNumber(a[0].text) : std::nullopt;
         if (!hours || *hours < 0) {
           error = "the clock only moves forward: write +HOURS, such as +24";
           return nullptr;
         }
         if (*hours > MAX_SCRIPT_HOURS) {
           error = "HOURS is out of range (at most a hundred years)";
           return nullptr;
         }
         return [seconds = *hours * 3600.0](ScriptContext& c) -> std::optional<std::string> {
           c.scene().wallClock().Advance(seconds);
           return std::nullopt;
         };
       }}));

  runner.AddCommand({"quit", "quit", 0, 0, [](const ScriptArgs&, std::string&) -> ScriptStep {
                       return [](ScriptContext& c) -> std::optional<std::string> {
                         c.quit = true;
                         if (!c.app().Quit()) return "the store could not be saved";
                         return std::nullopt;
                       };
                     }});
}

}  // namespace app
