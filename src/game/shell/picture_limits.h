#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/image/image_codec.h"
#include "engine/web/web_request_options.h"
#include "game/shell/game_config.h"

// What the game accepts from outside for a picture or a catalogue: anything a server sends or a
// file holds is checked against these before it costs memory or time.
namespace game::picture_limits {

// The board takes pictures up to this side, so nothing larger is worth decoding.
inline constexpr int MAX_SIDE = 256;
inline constexpr std::size_t MAX_IMAGE_BYTES = 4u << 20;
inline constexpr std::size_t MAX_DOCUMENT_BYTES = 1u << 20;

inline engine::ImageLimits Image() {
  return {.maxWidth = MAX_SIDE,
          .maxHeight = MAX_SIDE,
          .maxPixels = static_cast<long long>(MAX_SIDE) * MAX_SIDE,
          .maxBytes = MAX_IMAGE_BYTES};
}

inline engine::WebRequestOptions ImageDownload() {
  engine::WebRequestOptions options;
  const GameConfig* config = GameConfig::TryInstance();
  const int timeout = config ? config->downloadTimeoutSeconds : 20;
  options.timeoutSeconds = timeout;
  options.connectTimeoutSeconds = std::min(5, timeout);
  options.stallSeconds = std::min(8, timeout);
  options.maxBodyBytes = MAX_IMAGE_BYTES;
  return options;
}

inline engine::WebRequestOptions DocumentDownload() {
  engine::WebRequestOptions options = ImageDownload();
  options.maxBodyBytes = MAX_DOCUMENT_BYTES;
  return options;
}

}  // namespace game::picture_limits
