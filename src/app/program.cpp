#include "app/program.h"

#include <cstdio>
#include <filesystem>

#include "app/app.h"
#include "app/asset_location.h"
#include "app/command_line.h"
#include "app/script/script_runner.h"
#include "engine/core/log.h"
#include "engine/files/atomic_file.h"
#include "engine/files/data_folders.h"

namespace app {
namespace {

// Scripts are text written by people; anything this large is not one.
constexpr std::size_t MAX_SCRIPT_BYTES = 8u << 20;

int UsageError(const std::string& message) {
  engine::Log::Error(message);
  return CommandLine::USAGE_ERROR;
}

}  // namespace

int RunProgram(int argc, const char* const* argv) {
  CommandLine commandLine;
  std::string error;
  auto options = commandLine.Parse(argc, argv, error);
  if (!options) return UsageError(error);
  if (options->help) {
    std::fputs(commandLine.Usage().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("hueville %s\n", HUEVILLE_VERSION);
    return 0;
  }

  // The assets are checked first: without them nothing else of the game can work.
  std::string assetDir = options->assetDir.empty() ? DefaultAssetDir(error) : options->assetDir;
  if (assetDir.empty()) return UsageError(error);
  if (!CheckAssetFolder(assetDir, error)) return UsageError(error);

  bool explicitConfig = !options->configPath.empty();
  std::string configPath =
      explicitConfig ? options->configPath : engine::DataFolders::Resolve().configDir() + "/settings.json";
  auto settings = Settings::Load(configPath, explicitConfig, error);
  if (!settings) return UsageError(error);
  // A script should fail fast on a misspelt key; a player's game only warns, once per key.
  if (!settings->unknownKeys().empty()) {
    if (options->headless)
      return UsageError("settings file " + configPath + ": unknown key \"" + settings->unknownKeys().front() +
                        "\"");
    for (const std::string& key : settings->unknownKeys())
      engine::Log::Warning("settings file " + configPath + ": unknown key \"" + key + "\" is ignored");
  }

  std::string scriptText, scriptDir;
  if (options->headless) {
    auto bytes = engine::ReadFileBytes(options->scriptPath, MAX_SCRIPT_BYTES);
    if (!bytes)
      return UsageError("cannot read script " + options->scriptPath +
                        (bytes.error().empty() ? "" : ": " + bytes.error()));
    scriptText.assign(bytes->begin(), bytes->end());
    scriptDir = std::filesystem::absolute(options->scriptPath).parent_path().string();
  }

  AppConfig config;
  // The run's options as the command line gave them; the asset folder resolved.
  static_cast<RunOptions&>(config) = std::move(static_cast<RunOptions&>(*options));
  config.assetDir = assetDir;
  config.settings = std::move(*settings);

  App app(std::move(config));
  if (!app.Start(error)) {
    engine::Log::Error(error);
    return 1;
  }
  if (!options->headless) return app.RunWindow();

  ScriptRunner runner(app);
  return runner.Run(scriptText, scriptDir);
}

}  // namespace app
