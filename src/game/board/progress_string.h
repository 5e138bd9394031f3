#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The stored progress of a picture: one character per tile in tile order, '1' painted, '0' not.
namespace progress_string {

// The status of `tiles` tiles (1 painted, 0 not) from a stored string: '1' is painted and every
// other character is not (a damaged or edited store); tiles without a character are unpainted,
// and characters past the last tile are ignored.
std::vector<int> Read(std::string_view stored, std::size_t tiles);
// Exactly one digit per tile.
std::string Write(const std::vector<int>& status);

}  // namespace progress_string
}  // namespace game
