#pragma once

#include <string>

namespace app {

// The game's assets when no --assets is given: beside an installed binary (BINDIR/../share/hueville,
// found from the binary's own path, whatever the working folder), else the source tree the
// program was built from (a development build run from its build folder).
std::string DefaultAssetDir();
// The same from a given binary path (tests).
std::string AssetDirForBinary(const std::string& binaryPath);

}  // namespace app
