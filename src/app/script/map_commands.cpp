/*
 * Turns the words of a map line into a step in two stages. The arguments are checked first, and a
 * bad word, level or size gives an error and no step. The step that comes out looks up the map,
 * and for a zoom the camera, only when it runs, so it acts on the scene of that moment. A failure
 * text from it ends the step before any frame is stepped.
 */
#include <optional>
#include <string>

#include "app/script/script_runner.h"
#include "game/map/level_key.h"
#include "game/map/map_controller.h"
#include "game/map/zoom.h"

namespace app {
namespace {

using Result = std::optional<std::string>;

// Each step does what the game does at that moment, then steps one frame.
ScriptStep Step(std::function<Result(game::MapController&)> action) {
  // The action is copied into the step, which outlives this call. The frame comes after the
  // action, so the next line of the script sees the scene one frame later.
  return [action](ScriptContext& c) -> Result {
    game::MapController* map = game::MapController::TryInstance();
    if (!map) return "the scene has no map";
    if (Result failed = action(*map)) return failed;
    c.Frames(1);
    return std::nullopt;
  };
}

// Takes the level's method as a pointer, so take-apart, reveal and refresh share one check for a
// missing level.
Result OnCurrentLevel(game::MapController& map, void (game::Level::*operation)()) {
  game::Level* level = map.GetCurrentLevel();
  if (!level) return "the map has no current level scene";
  (level->*operation)();
  return std::nullopt;
}

}  // namespace

// map: the map's moments that the home screen and the game controller bring about.
void AddMapCommands(ScriptRunner& runner) {
  runner.AddCommand(
      {"map", "map open | map scroll LEVEL | map take-apart | map reveal | map refresh | map zoom-to SIZE", 1,
       2, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         const std::string& what = a[0].text;
         if (what == "open" && a.size() == 1)
           return Step([](game::MapController& m) -> Result {
             m.OpenMap();
             return std::nullopt;
           });
         if (what == "scroll" && a.size() == 2) {
           std::optional<game::LevelKey> key = game::ParseLevelKey(a[1].text);
           if (!key) {
             error = "\"" + a[1].text + "\" is not a level";
             return nullptr;
           }
           return Step([key = *key](game::MapController& m) -> Result {
             m.ShowAnimScroll(key);
             return std::nullopt;
           });
         }
         if (what == "take-apart" && a.size() == 1)
           return Step([](game::MapController& m) { return OnCurrentLevel(m, &game::Level::ShowHideAnim); });
         if (what == "reveal" && a.size() == 1)
           return Step(
               [](game::MapController& m) { return OnCurrentLevel(m, &game::Level::ShowAnimElement); });
         if (what == "refresh" && a.size() == 1)
           return Step(
               [](game::MapController& m) { return OnCurrentLevel(m, &game::Level::ChangeStateElements); });
         if (what == "zoom-to" && a.size() == 2) {
           std::optional<double> size = ParseScriptNumber(a[1].text);
           if (!size || *size <= 0) {
             error = "SIZE must be a positive number, not \"" + a[1].text + "\"";
             return nullptr;
           }
           // The action ignores the map it is given, but Step still demands one, so a zoom fails
           // without a map even if a camera exists.
           return Step([value = static_cast<float>(*size)](game::MapController&) -> Result {
             game::Zoom* zoom = game::Zoom::TryInstance();
             if (!zoom) return "the scene has no map camera";
             zoom->ZoomCamera(value);
             return std::nullopt;
           });
         }
         // Reached by an unknown word and also by a known one with the wrong count: "map open 3"
         // and "map scroll" both end here.
         error = "which map moment?";
         return nullptr;
       }});
}

}  // namespace app
