#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/script/script_runner.h"
#include "engine/core/log.h"

namespace app {

// crash: the program ends at once, as a kill or a crash ends it: nothing is saved, flushed or
// closed, so a following run sees exactly what had reached the disk.
void AddJournalCommands(ScriptRunner& runner) {
  runner.AddCommand({"crash", "crash", 0, 0, [](const ScriptArgs&, std::string&) -> ScriptStep {
                       return [](ScriptContext&) -> std::optional<std::string> {
                         engine::Log::Info("script: crash");
                         ::kill(::getpid(), SIGKILL);
                         return "the program outlived its own kill";
                       };
                     }});

  // stall: the main thread does nothing for SECONDS of wall time, in the middle of the run, as a
  // decoder stuck on a hostile file would: for tests of the watchdog and of a frozen game's end.
  runner.AddCommand(WithoutFrames(
      {"stall", "stall SECONDS", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         auto seconds = ParseScriptNumber(a[0].text);
         if (!seconds || *seconds < 0 || *seconds > MAX_SCRIPT_SECONDS) {
           error = "SECONDS must be a number of seconds from 0 to 3600, not \"" + a[0].text + "\"";
           return nullptr;
         }
         return [seconds = *seconds](ScriptContext&) -> std::optional<std::string> {
           engine::Log::Info("script: stall");
           std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
           return std::nullopt;
         };
       }}));
}

}  // namespace app
