/*
 * Reads an automation script in full, turns each line that holds a command into a prepared step,
 * then runs the steps in order against the app. The constructor fills a table of commands by name;
 * Begin looks words up there, builds the line list and makes a new context, and RunNextLine moves
 * an index through that list. Run is a loop over these two calls. A failing line drops the
 * context, so further RunNextLine calls report failure until Begin succeeds again.
 */
#include "app/script/script_runner.h"

#include <chrono>
#include <thread>

#include "app/app.h"
#include "engine/core/log.h"

namespace app {
namespace {

// The carriage return is in the set so that a line from a CRLF file loses its ending: "  wait 2\r"
// becomes "wait 2". Text made only of these characters gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

ScriptRunner::ScriptRunner(App& app) : app_(app) {
  AddTimeCommands(*this);
  AddInputCommands(*this);
  AddInspectCommands(*this);
  AddStoreCommands(*this);
  AddBoardCommands(*this);
  AddAdsCommands(*this);
  AddWindowCommands(*this);
  AddMapCommands(*this);
  AddReviewCommands(*this);
  AddNetworkCommands(*this);
  AddCreateCommands(*this);
  AddJournalCommands(*this);
}

// The name is copied first because the whole command is then moved into the table. Adding a name
// that is already there replaces the earlier command.
void ScriptRunner::AddCommand(ScriptCommand command) {
  std::string name = command.name;
  commands_.insert_or_assign(std::move(name), std::move(command));
}

const ScriptCommand* ScriptRunner::FindCommand(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

int ScriptRunner::Fail(int line, const std::string& reason) {
  lastError_ = "line " + std::to_string(line) + ": " + reason;
  engine::Log::Error(lastError_);
  return FAILED;
}

// The pixel test comes first, so a reader that keeps the default stepsFrames of true still counts.
// With the lines wait, clock and a pixel reader, `next` = 1 passes over clock, which steps no
// frames, and gives true; a second wait before the reader would give false.
bool ScriptRunner::PixelsReadFrom(const std::vector<Line>& lines, std::size_t next) {
  for (std::size_t i = next; i < lines.size(); ++i) {
    if (lines[i].readsPixels) return true;
    if (lines[i].stepsFrames) return false;
  }
  return false;
}

int ScriptRunner::Run(std::string_view text, const std::string& baseDir) {
  if (!Begin(text, baseDir)) return FAILED;
  for (;;) {
    switch (RunNextLine()) {
      case Progress::Passed:
        return 0;
      case Progress::Failed:
        return FAILED;
      case Progress::Again:
        // A line that waits on something outside the scene (a thread, the network) looks again
        // after a moment of real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        break;
      case Progress::Running:
        break;
    }
  }
}

bool ScriptRunner::Begin(std::string_view text, const std::string& baseDir) {
  // The old run is cleared before anything is checked, so a refused script leaves no context and
  // RunNextLine cannot run the lines read so far.
  lines_.clear();
  next_ = 0;
  context_.reset();
  auto refuse = [this](int lineNumber, const std::string& reason) {
    Fail(lineNumber, reason);
    return false;
  };
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++number;
    std::string error;
    auto tokens = TokenizeScriptLine(raw, error);
    if (!tokens) return refuse(number, error);
    // Blank lines are skipped after the count has gone up, so reported numbers match the lines of
    // the text.
    if (tokens->empty()) continue;
    const ScriptToken& word = tokens->front();
    const ScriptCommand* command = word.quoted ? nullptr : FindCommand(word.text);
    if (!command) return refuse(number, "unknown command \"" + word.text + "\"");
    ScriptArgs args(tokens->begin() + 1, tokens->end());
    int count = static_cast<int>(args.size());
    if (count < command->minArgs || count > command->maxArgs)
      return refuse(number, command->name + ": wrong number of arguments; usage: " + command->usage);
    ScriptStep step = command->prepare(args, error);
    if (!step) return refuse(number, command->name + ": " + error + "; usage: " + command->usage);
    lines_.push_back({number, command->name, std::string(Trimmed(raw)), std::move(step), command->readsPixels,
                      command->stepsFrames});
  }

  context_ = std::make_unique<ScriptContext>(app_, baseDir);
  // Scripts see the screen as a player would: laid out and drawn once.
  if (PixelsReadFrom(lines_, 0)) app_.DrawNextFrame();
  app_.StepFrame();
  return true;
}

ScriptRunner::Progress ScriptRunner::RunNextLine() {
  if (!context_) return Progress::Failed;
  if (next_ >= lines_.size() || context_->quit) return Progress::Passed;
  const Line& line = lines_[next_];
  if (app_.terminated()) return Stop(line.number, "stopped: the program was asked to end by a signal");
  ScriptContext& context = *context_;
  // The flag is taken and cleared before the step, which must raise it again for each further try.
  // The start time is set only on the first try, so it covers the whole wait.
  const bool again = context.again;
  context.again = false;
  if (!again) context.lineStarted = std::chrono::steady_clock::now();
  context.drawFrames = PixelsReadFrom(lines_, next_ + 1);
  MainThreadWatchdog* watchdog = app_.watchdog();
  if (watchdog) watchdog->LineStarted(line.number, line.text);
  auto failure = line.step(context);
  // The scene may have been built again; the watchdog is the app's and stays.
  if (watchdog) watchdog->LineEnded();
  if (failure) return Stop(line.number, line.command + ": " + *failure);
  if (app_.terminated()) return Stop(line.number, "stopped: the program was asked to end by a signal");
  // The index stays put, so the next call runs this same line again.
  if (context.again) return Progress::Again;
  ++next_;
  return next_ >= lines_.size() || context.quit ? Progress::Passed : Progress::Running;
}

ScriptRunner::Progress ScriptRunner::Stop(int line, const std::string& reason) {
  Fail(line, reason);
  context_.reset();
  return Progress::Failed;
}

}  // namespace app
