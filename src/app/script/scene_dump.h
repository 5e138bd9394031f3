#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Prefs;
}

namespace app {

class App;

// The scene as data (keys in a reading order, path first), for scripts and reviewers: screen, clock, every
// object (path, active flags, screen rectangle, text) in tree order, the shared GameState and the settings
// with every secret replaced by "<set>".
nlohmann::ordered_json DumpScene(App& app);

// Every key of the store with its type and value: {"Gold": {"type": "int", "value": 40}, ...}.
nlohmann::ordered_json DumpPrefs(const engine::Prefs& prefs);

}  // namespace app
