#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Request or response headers as (name, value) pairs, in order.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequestOptions {
  // Whole transfer, connection included; 0 waits for ever.
  double timeoutSeconds = 30;
  double connectTimeoutSeconds = 10;
  // A transfer slower than `stallBytesPerSecond` for `stallSeconds` (whole seconds) is a
  // stall and fails; a server that stops sending mid-body is caught this way. 0 seconds: off.
  // curl averages the speed over the last few seconds, so a burst before the silence delays it.
  long stallBytesPerSecond = 1;
  long stallSeconds = 15;
  // The body is counted as it arrives and the transfer is aborted once it is larger, whether
  // or not the server announced its length.
  std::size_t maxBodyBytes = 16u << 20;
  bool followRedirects = true;
  // Clamped to 0..5.
  int maxRedirects = 5;
};

}  // namespace engine
