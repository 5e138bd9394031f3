#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_context.h"
#include "app/script/script_line.h"

namespace app {

class App;

using ScriptArgs = std::vector<ScriptToken>;
// A prepared line: runs it, and returns the reason when it fails.
using ScriptStep = std::function<std::optional<std::string>(ScriptContext&)>;

// One command of the language. `prepare` checks the arguments when the script is read (so a typo
// on the last line stops the run before the first one) and returns the step to run.
struct ScriptCommand {
  std::string name;
  std::string usage;  // "tap PATH", shown when the arguments do not fit
  int minArgs = 0;
  int maxArgs = 0;
  std::function<ScriptStep(const ScriptArgs& args, std::string& error)> prepare;
  // Reads the pixels of the last frame (a screenshot): the runner has that frame rasterised.
  bool readsPixels = false;
  // False for commands that never step a frame (looking, the store, the wall clock), so a
  // screenshot after them still sees the frame of an earlier line.
  bool stepsFrames = true;
};

// A command that never steps a frame.
inline ScriptCommand WithoutFrames(ScriptCommand command) {
  command.stepsFrames = false;
  return command;
}

// Runs automation scripts against the app's scene (docs/automation.md). Commands live in a table;
// a new screen adds its own with AddCommand.
class ScriptRunner {
 public:
  static constexpr int FAILED = 1;

  explicit ScriptRunner(App& app);

  void AddCommand(ScriptCommand command);
  const ScriptCommand* FindCommand(std::string_view name) const;

  // Reads the whole script, then runs it line by line after one first frame. Returns 0 when every
  // line passed (or the script quit), FAILED at the first failing line, whose reason
  // ("line N: ...") is logged and kept in lastError(). Relative file names resolve against `baseDir`.
  int Run(std::string_view text, const std::string& baseDir);
  const std::string& lastError() const { return lastError_; }

  // The same one line at a time, for a caller that must return between lines (the browser's
  // frame loop). Begin reads and checks the whole script and steps the first frame; false (with
  // lastError()) when a line is wrong.
  bool Begin(std::string_view text, const std::string& baseDir);
  enum class Progress {
    Running,  // a line passed; more follow
    Again,    // the line waits on something outside the scene: call again after a moment
    Passed,   // every line passed, or the script quit
    Failed,   // a line failed (lastError())
  };
  Progress RunNextLine();

 private:
  struct Line {
    int number = 0;
    std::string command;
    std::string text;  // as written, for the watchdog's report
    ScriptStep step;
    bool readsPixels = false;
    bool stepsFrames = true;
  };
  // Whether the frames stepped before line `next` can be seen by a line that reads pixels.
  static bool PixelsReadFrom(const std::vector<Line>& lines, std::size_t next);
  int Fail(int line, const std::string& reason);
  Progress Stop(int line, const std::string& reason);

  App& app_;
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  std::unique_ptr<ScriptContext> context_;
  std::map<std::string, ScriptCommand, std::less<>> commands_;
  std::string lastError_;
};

// The built-in command groups, one file each.
void AddTimeCommands(ScriptRunner& runner);
void AddInputCommands(ScriptRunner& runner);
void AddInspectCommands(ScriptRunner& runner);
void AddStoreCommands(ScriptRunner& runner);
void AddBoardCommands(ScriptRunner& runner);
void AddAdsCommands(ScriptRunner& runner);
void AddWindowCommands(ScriptRunner& runner);
void AddMapCommands(ScriptRunner& runner);
void AddReviewCommands(ScriptRunner& runner);
void AddNetworkCommands(ScriptRunner& runner);
void AddCreateCommands(ScriptRunner& runner);
void AddJournalCommands(ScriptRunner& runner);

}  // namespace app
