// The progress-string reader: any stored text gives exactly one status per tile, 0 or 1, and
// reads back the same after the next save.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/board/progress_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes pick a tile count up to 65,536 (a 256 x 256 picture).
  const std::size_t tiles = (static_cast<std::size_t>(data[0]) << 8 | data[1]) + 1;
  std::string_view stored(reinterpret_cast<const char*>(data + 2), size - 2);
  auto status = game::progress_string::Read(stored, tiles);
  if (status.size() != tiles) std::abort();
  for (int s : status)
    if (s != 0 && s != 1) std::abort();
  if (game::progress_string::Read(game::progress_string::Write(status), tiles) != status) std::abort();
  return 0;
}
