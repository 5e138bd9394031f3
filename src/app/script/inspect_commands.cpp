#include <chrono>
#include <filesystem>

#include "app/app.h"
#include "app/script/object_lookup.h"
#include "app/script/scene_dump.h"
#include "app/script/script_runner.h"
#include "engine/core/named_elements.h"
#include "engine/files/atomic_file.h"
#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/image/png_writer.h"
#include "engine/render/graphics.h"
#include "engine/task/job_queue.h"

namespace app {
namespace {

using Result = std::optional<std::string>;

constexpr double DEFAULT_WAIT_FOR_SECONDS = 10;
constexpr double MAX_WAIT_FOR_SECONDS = 600;

std::string ScriptSeconds(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

Result WriteJson(const std::string& path, const nlohmann::ordered_json& json) {
  // Replacement characters rather than a failure, should an object name hold broken UTF-8.
  std::string text = json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (auto written = engine::WriteFileAtomic(path, text); !written)
    return "cannot write " + path + ": " + written.error();
  return std::nullopt;
}

// Output goes where the script says; a folder it names is made, as a shell's mkdir -p would.
Result MakeFolderFor(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) return std::nullopt;
  auto created = engine::CreateFolders(folder);
  if (created) return std::nullopt;
  return "cannot create the folder " + folder + ": " + created.error();
}

// A command that takes one file name of the given extension.
ScriptCommand FileCommand(std::string name, std::string extension,
                          Result (*act)(ScriptContext&, const std::string&)) {
  std::string usage = name + " FILE" + extension;
  return {name, usage, 1, 1, [act, extension](const ScriptArgs& a, std::string& error) -> ScriptStep {
            // The size test refuses a name that is nothing but the extension, such as ".png". The
            // match is case-sensitive, so "a.PNG" is refused too.
            if (!a[0].text.ends_with(extension) || a[0].text.size() <= extension.size()) {
              error = "the file name must end in " + extension;
              return nullptr;
            }
            return [act, file = a[0].text](ScriptContext& c) -> Result {
              std::string path = c.ResolveFile(file);
              // The folder must exist before act writes into it; a failure here ends the step
              // without calling act.
              if (auto failure = MakeFolderFor(path)) return failure;
              return act(c, path);
            };
          }};
}

Result Screenshot(ScriptContext& c, const std::string& path) {
  auto pixels = c.app().ReadScreen();
  if (!pixels) return "the screen could not be read";
  // The fast setting, deflated in shares over the job queue: a screenshot is read by scripts and
  // people, and kept only as long as they need it.
  const std::vector<std::uint8_t> png =
      engine::WritePng(*pixels, engine::PngEffort::Fast, c.scene().GetService<engine::JobQueue>());
  // In place for whoever reads it next; a sync to the disk would double a screenshot's time.
  if (auto written = engine::WriteFileAtomic(path, png, engine::Durability::Readers); !written)
    return "cannot write " + path + ": " + written.error();
  return std::nullopt;
}

// Active and inactive are not simple opposites. Active needs exactly one active match and
// tolerates inactive ones beside it; inactive needs exactly one match in total, and that one
// inactive.
Result ExpectState(ScriptContext& c, const std::string& path, bool wantActive) {
  ObjectLookup lookup(c.scene());
  std::string error;
  if (wantActive) {
    if (!lookup.FindActive(path, error)) return error;
    return std::nullopt;
  }
  auto all = lookup.FindAll(path);
  // A path that matches nothing fails, so a misspelt name cannot pass as inactive.
  if (all.empty()) return "no object matches \"" + path + "\"";
  std::vector<Target> active;
  for (const Target& t : all)
    if (t.activeInHierarchy()) active.push_back(t);
  // Tested before ambiguity, so with one active and one inactive match the message names the
  // active object, which is the more useful reason.
  if (!active.empty()) return ObjectLookup::Describe(active) + " is active";
  if (all.size() > 1)
    return "\"" + path + "\" is ambiguous: " + std::to_string(all.size()) + " objects match (" +
           ObjectLookup::Describe(all) + ")";
  return std::nullopt;
}

}  // namespace

// screenshot, dump, prefs and expect: looking at what the player would see.
void AddInspectCommands(ScriptRunner& runner) {
  ScriptCommand screenshot = WithoutFrames(FileCommand("screenshot", ".png", Screenshot));
  screenshot.readsPixels = true;
  runner.AddCommand(std::move(screenshot));
  runner.AddCommand(WithoutFrames(FileCommand("dump", ".json", [](ScriptContext& c, const std::string& path) {
    // Streamed to the file, and (like a screenshot) in place for its reader without a sync. A piece
    // the file refuses is reported by the writer ("cannot write ...").
    auto produce = [&c](const engine::AtomicFileWriter::Sink& sink) -> engine::Result<void> {
      (void)WriteSceneDump(c.app(), sink);
      return {};
    };
    if (auto written = engine::WriteFileAtomic(path, produce, engine::Durability::Readers); !written)
      return Result("cannot write " + path + ": " + written.error());
    return Result();
  })));
  runner.AddCommand(
      WithoutFrames(FileCommand("prefs", ".json", [](ScriptContext& c, const std::string& path) {
        return WriteJson(path, DumpPrefs(c.app().prefs()));
      })));

  runner.AddCommand(WithoutFrames(
      {"expect", "expect PATH active|inactive|text \"...\"", 2, 3,
       [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         std::string path = a[0].text;
         const std::string& what = a[1].text;
         if ((what == "active" || what == "inactive") && a.size() == 2) {
           bool wantActive = what == "active";
           return [path, wantActive](ScriptContext& c) { return ExpectState(c, path, wantActive); };
         }
         if (what == "text" && a.size() == 3) {
           return [path, expected = a[2].text](ScriptContext& c) -> Result {
             ObjectLookup lookup(c.scene());
             std::string reason;
             auto target = lookup.FindActive(path, reason);
             if (!target) return reason;
             auto text = target->isElement() ? target->elements->ElementAt(target->element).text
                                             : ShownText(*target->object);
             if (!text) return target->Path() + " shows no text";
             if (*text != expected)
               return target->Path() + " shows \"" + *text + "\", expected \"" + expected + "\"";
             return std::nullopt;
           };
         }
         error = "expected active, inactive or text \"...\" after the path";
         return nullptr;
       }}));

  // For what arrives in real time (downloads, a worker's results): frames are stepped one at a
  // time, the page or the program looking after its network between them, until the object is in
  // the state or SECONDS of real time have passed.
  runner.AddCommand(
      {"wait-for", "wait-for PATH active|inactive [SECONDS]", 2, 3,
       [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         const std::string& what = a[1].text;
         if (what != "active" && what != "inactive") {
           error = "expected active or inactive after the path";
           return nullptr;
         }
         double seconds = DEFAULT_WAIT_FOR_SECONDS;
         if (a.size() == 3) {
           auto value = ParseScriptNumber(a[2].text);
           if (!value || *value <= 0 || *value > MAX_WAIT_FOR_SECONDS) {
             error = "SECONDS must be a number above 0 and at most " + ScriptSeconds(MAX_WAIT_FOR_SECONDS);
             return nullptr;
           }
           seconds = *value;
         }
         return [path = a[0].text, wantActive = what == "active", seconds](ScriptContext& c) -> Result {
           if (!ExpectState(c, path, wantActive)) return std::nullopt;
           const auto waited = std::chrono::steady_clock::now() - c.lineStarted;
           if (waited > std::chrono::duration<double>(seconds))
             return *ExpectState(c, path, wantActive) + " after " + ScriptSeconds(seconds) + " s";
           c.Frames(1);
           c.again = true;
           return std::nullopt;
         };
       }});
}

}  // namespace app
