/*
 * Converts painted state between a vector with one int per tile and its text form; any nonzero
 * status is written as '1', so reading it back gives 1.
 */
#include "game/board/progress_string.h"

#include <algorithm>

namespace game::progress_string {

std::vector<int> Read(std::string_view stored, std::size_t tiles) {
  std::vector<int> status(tiles, 0);
  const std::size_t n = std::min(tiles, stored.size());
  for (std::size_t i = 0; i < n; ++i) status[i] = stored[i] == '1' ? 1 : 0;
  return status;
}

std::string Write(const std::vector<int>& status) {
  std::string out;
  out.reserve(status.size());
  for (int s : status) out.push_back(s != 0 ? '1' : '0');
  return out;
}

}  // namespace game::progress_string
