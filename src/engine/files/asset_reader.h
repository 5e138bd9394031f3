#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads a bundled asset through SDL_RWops, as phones require (their assets are not plain files).
// `relativePath` must stay inside `assetRoot`: absolute paths, '..' components, backslashes and
// NUL bytes are refused. Nothing when the asset is missing or refused; the reason goes to `error`.
std::optional<std::vector<std::uint8_t>> ReadAsset(const std::string& assetRoot,
                                                   const std::string& relativePath,
                                                   std::string* error = nullptr);

// The whole file at `path`, read through SDL_RWops (so packaged assets on phones work too);
// nothing, with the reason in `error`, when it cannot be opened or holds more than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadThroughSdl(const std::string& path, std::int64_t maxBytes,
                                                        std::string* error = nullptr);

// True when `relativePath` names something inside the asset root.
bool IsSafeAssetPath(std::string_view relativePath);

}  // namespace engine
