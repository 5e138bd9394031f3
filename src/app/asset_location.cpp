/*
 * Finds the folders the game loads from by probing fixed places relative to the running binary,
 * taking the first that holds a marker file. DefaultAssetDir resolves the binary's path and passes
 * it to AssetDirForBinary; GeneratedAssetDir searches in a similar way for the catalogues, but
 * falls back to its argument instead of failing. Both searches test only that a marker exists, so
 * what the manifest says is known only after CheckAssetFolder has read it.
 */
#include "app/asset_location.h"

#include <filesystem>

#include "engine/files/atomic_file.h"
#include "engine/files/json_reader.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A manifest is a line or two; anything larger is not one.
constexpr std::size_t MAX_MANIFEST_BYTES = 4096;

// Order is priority: the first folder with a manifest wins, even if a later one has one too.
constexpr const char* BESIDE_BINARY[] = {"../share/games/hueville", "../share/hueville", "assets"};
constexpr const char* GENERATED_BESIDE_BINARY[] = {"generated", "../generated"};

bool HoldsCatalogues(const fs::path& folder) {
  // With an error_code the test does not throw: a missing or unreadable folder simply counts as
  // holding no catalogues.
  std::error_code ec;
  return fs::is_regular_file(folder / "locale" / "languages.tsv", ec);
}

}  // namespace

std::string GeneratedAssetDir(const std::string& assetDir) {
  if (HoldsCatalogues(assetDir)) return assetDir;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // Where the link cannot be read, the search is skipped and the caller's folder is returned.
  if (!ec)
    for (const char* candidate : GENERATED_BESIDE_BINARY) {
      const fs::path folder = (self.parent_path() / candidate).lexically_normal();
      if (HoldsCatalogues(folder)) return folder.string();
    }
  return assetDir;
}

std::string AssetDirForBinary(const std::string& binaryPath, std::string& error) {
  const fs::path folder = fs::path(binaryPath).parent_path();
  std::error_code ec;
  for (const char* candidate : BESIDE_BINARY) {
    // Normalising works on the text alone: /usr/games/hueville with the first candidate gives
    // /usr/share/games/hueville.
    const fs::path assets = (folder / candidate).lexically_normal();
    if (fs::is_regular_file(assets / ASSET_MANIFEST, ec)) return assets.string();
  }
  error = "no asset folder beside " + binaryPath +
          " (looked in ../share/games/hueville, ../share/hueville and assets); give --assets DIR";
  return {};
}

std::string DefaultAssetDir(std::string& error) {
  std::error_code ec;
  // The binary itself, not argv[0]: that may be a bare name found through PATH, or a symlink.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot tell where the program is (" + ec.message() + "); give --assets DIR";
    return {};
  }
  return AssetDirForBinary(self.string(), error);
}

bool CheckAssetFolder(const std::string& folder, std::string& error) {
  const std::string manifest = (fs::path(folder) / ASSET_MANIFEST).string();
  auto bytes = engine::ReadFileBytes(manifest, MAX_MANIFEST_BYTES);
  if (!bytes) {
    std::error_code ec;
    error = "asset folder " + folder + " is not Hueville's: " +
            (fs::is_directory(folder, ec) ? std::string("it has no readable ") + ASSET_MANIFEST
                                          : std::string("no such folder"));
    return false;
  }
  auto parsed =
      engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // Stays null unless every test below passes, so broken JSON, another game's name and a version
  // that is no integer all end in the same error.
  const nlohmann::json* version = nullptr;
  if (parsed && parsed->is_object()) {
    // (at() only after contains(): nothing here can throw.)
    const nlohmann::json& fields = *parsed;
    const bool ours = fields.contains("game") && fields.at("game") == "hueville";
    if (ours && fields.contains("version") && fields.at("version").is_number_integer())
      version = &fields.at("version");
  }
  if (!version) {
    error = "asset folder " + folder + " is not Hueville's: its " + ASSET_MANIFEST + " is not the game's";
    return false;
  }
  // Only an exact match passes: an older folder is refused just as a newer one is.
  if (*version != ASSETS_VERSION) {
    error = "asset folder " + folder + " holds assets of version " +
            std::to_string(version->get<long long>()) + "; this build of Hueville reads version " +
            std::to_string(ASSETS_VERSION);
    return false;
  }
  return true;
}

}  // namespace app
