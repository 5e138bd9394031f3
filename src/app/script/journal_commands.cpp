#include <signal.h>
#include <unistd.h>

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
}

}  // namespace app
