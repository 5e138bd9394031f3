#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// Reads a bundled asset through SDL_RWops, as phones require (their assets are not plain files).
// `relativePath` must stay inside `assetRoot`: absolute paths, '..' components, backslashes and
// NUL bytes are refused. Fails with the reason when the asset is missing or refused.
Result<std::vector<std::uint8_t>> ReadAsset(const std::string& assetRoot, const std::string& relativePath);

// The whole file at `path`, read through SDL_RWops (so packaged assets on phones work too);
// fails with the reason when it cannot be opened or holds more than `maxBytes`.
Result<std::vector<std::uint8_t>> ReadThroughSdl(const std::string& path, std::int64_t maxBytes);

// True when `relativePath` names something inside the asset root.
bool IsSafeAssetPath(std::string_view relativePath);

}  // namespace engine
