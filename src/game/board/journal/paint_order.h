#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The order in which the tiles of a picture were painted, kept across sessions in the data folder
// (picture name + ".order", the TileLog format). ProgressJournal appends to it whenever progress
// reaches the store; the time-lapse replay reads it.
namespace paint_order {

std::string Path(const std::string& folder, const std::string& pictureName);

// Appends `tiles` to the picture's order; false when the file cannot be written.
bool Append(const std::string& folder, const std::string& pictureName, std::uint32_t tileCount,
            const std::vector<std::uint32_t>& tiles);

// Every tile of the picture exactly once: first the kept order (repeats and indices beyond the
// picture dropped), then the tiles it lacks by number, then by tile index. A picture finished
// before orders were kept is thus replayed number by number. `numbers` holds each tile's number.
std::vector<std::uint32_t> Sequence(const std::string& folder, const std::string& pictureName,
                                    const std::vector<int>& numbers);
// The same from a kept order already read.
std::vector<std::uint32_t> Complete(const std::vector<std::uint32_t>& kept, const std::vector<int>& numbers);

}  // namespace paint_order
}  // namespace game
