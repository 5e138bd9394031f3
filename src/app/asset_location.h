#pragma once

#include <string>

namespace app {

// The game's assets when no --assets is given: beside an installed binary (BINDIR/../share/hueville,
// found from the binary's own path, whatever the working folder), else the source tree the
// program was built from (a development build run from its build folder).
std::string DefaultAssetDir();
// The same from a given binary path (tests).
std::string AssetDirForBinary(const std::string& binaryPath);
// Where the catalogues (locale/) and the fonts cut for them (fonts/) are, which the build makes:
// inside `assetDir` once installed (or when a copy of the assets holds them), else the build's
// own folder for them.
std::string GeneratedAssetDir(const std::string& assetDir);

}  // namespace app
