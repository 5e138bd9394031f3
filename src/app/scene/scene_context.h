#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

class Settings;

// What the screen builders get: the scene to build into, where the assets are and the settings.
struct SceneContext {
  engine::Scene& scene;
  const std::string& assetDir;
  const Settings& settings;
  bool headless = false;
  // The data folder (analytics.jsonl and the pictures live there); empty in tests without one.
  std::string dataDir = {};
  // Where downloads go (engine::DataFolders::CacheFile creates it on first use); empty in tests
  // without one.
  std::string cacheDir = {};
  // The screen fader starts covered and uncovers the scene once it has loaded.
  bool startCovered = false;
  // --lang: the language of this run (a code, "system" or "pseudo"); empty: the stored choice.
  std::string language = {};
  // The languages the system asks for (a window's locale, a browser's navigator.languages); a
  // headless run passes none, so scripts see English unless told otherwise.
  std::vector<std::string> systemLanguages = {};
};

}  // namespace app
