#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Request or response headers as (name, value) pairs, in order.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequestOptions {
  // Whole transfer, connection included. A request always ends: 0 (or less) means this default.
  static constexpr double DEFAULT_TIMEOUT_SECONDS = 30;
  double timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
  double EffectiveTimeoutSeconds() const {
    return timeoutSeconds > 0 ? timeoutSeconds : DEFAULT_TIMEOUT_SECONDS;
  }
  double connectTimeoutSeconds = 10;
  // A transfer slower than `stallBytesPerSecond` for `stallSeconds` (whole seconds) is a stall
  // and fails: a server that stops sending mid-body, or one that drips a few bytes a second.
  // The floor fits the game's downloads (catalogue texts and pictures of a few kilobytes to a few
  // hundred): 1 KB/s for 10 s fails nothing real on a slow phone line. 0 seconds: off.
  // curl averages the speed over the last few seconds, so a burst before the silence delays it.
  long stallBytesPerSecond = 1024;
  long stallSeconds = 10;
  // The body is counted as it arrives and the transfer is aborted once it is larger, whether
  // or not the server announced its length.
  std::size_t maxBodyBytes = 16u << 20;
  bool followRedirects = true;
  // Clamped to 0..5.
  int maxRedirects = 5;
};

}  // namespace engine
