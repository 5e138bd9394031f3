#pragma once

#include <nlohmann/json.hpp>

#include "engine/files/atomic_file.h"

namespace engine {
class Prefs;
}

namespace app {

class App;

// The scene as JSON text (keys in a reading order, path first, indented by two), for scripts and
// reviewers: screen, clock, every object (path, active flags, screen rectangle, text; a world
// object's position, scale, alpha and a camera's orthographic size) in tree order, the shared
// GameState, the board's counts and the settings with every secret replaced by "<set>". Written to
// `sink` piece by piece as the scene is walked; false when the sink refused a piece.
bool WriteSceneDump(App& app, const engine::AtomicFileWriter::Sink& sink);

// The open board's tile counts, {"tiles", "painted", "unpainted"}; null while no picture is open.
nlohmann::ordered_json DumpBoard();

// Every key of the store with its type and value: {"Gold": {"type": "int", "value": 40}, ...}.
nlohmann::ordered_json DumpPrefs(const engine::Prefs& prefs);

}  // namespace app
