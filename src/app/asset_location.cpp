#include "app/asset_location.h"

#include <filesystem>

namespace app {
namespace {

// An asset folder is one with the interface font; anything else is not ours.
bool LooksLikeAssets(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / "fonts" / "Quicksand-Bold.ttf", ec);
}

}  // namespace

std::string AssetDirForBinary(const std::string& binaryPath) {
  if (!binaryPath.empty()) {
    std::filesystem::path installed =
        std::filesystem::path(binaryPath).parent_path() / HUEVILLE_ASSETS_FROM_BINARY;
    if (LooksLikeAssets(installed)) return installed.lexically_normal().string();
  }
  return HUEVILLE_ASSET_DIR;
}

std::string GeneratedAssetDir(const std::string& assetDir) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::path(assetDir) / "locale" / "languages.tsv", ec))
    return assetDir;
  return HUEVILLE_GENERATED_ASSET_DIR;
}

std::string DefaultAssetDir() {
  std::error_code ec;
  // The binary itself, not argv[0]: that may be a bare name found through PATH, or a symlink.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return AssetDirForBinary(ec ? std::string() : self.string());
}

}  // namespace app
