/*
 * Keeps a picture's painting order in a TileLog file and turns it back into a full sequence.
 * Append opens the log for each call and lets it close on return, so no file stays open between
 * saves. Sequence reads the entries and hands them to Complete, which makes even an empty, partial
 * or repeating list cover every tile once.
 */
#include "game/board/journal/paint_order.h"

#include <algorithm>
#include <numeric>

#include "engine/files/data_folders.h"
#include "game/board/journal/tile_log.h"

namespace game::paint_order {

std::string Path(const std::string& folder, const std::string& pictureName) {
  return folder + "/" + pictureName + ".order";
}

bool Append(const std::string& folder, const std::string& pictureName, std::uint32_t tileCount,
            const std::vector<std::uint32_t>& tiles) {
  if (folder.empty() || !engine::DataFolders::IsPlainFileName(pictureName + ".order")) return false;
  TileLog log;
  return log.Open(Path(folder, pictureName), pictureName, tileCount, true) &&
         log.Append(tiles.data(), tiles.size());
}

std::vector<std::uint32_t> Complete(const std::vector<std::uint32_t>& kept, const std::vector<int>& numbers) {
  const std::size_t n = numbers.size();
  std::vector<std::uint32_t> sequence;
  sequence.reserve(n);
  std::vector<bool> seen(n, false);
  // With four tiles numbered 2, 1, 2, 1 and a kept order of 3, 3, 9, only 3 is taken here; the
  // rest 0, 1, 2 sorts to 1, 0, 2, giving 3, 1, 0, 2.
  for (std::uint32_t index : kept)
    if (index < n && !seen[index]) {
      seen[index] = true;
      sequence.push_back(index);
    }
  std::vector<std::uint32_t> rest;
  for (std::uint32_t i = 0; i < n; ++i)
    if (!seen[i]) rest.push_back(i);
  // The rest is gathered by rising index, and the stable sort keeps that order among equal
  // numbers.
  std::stable_sort(rest.begin(), rest.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return numbers[a] < numbers[b]; });
  sequence.insert(sequence.end(), rest.begin(), rest.end());
  return sequence;
}

std::vector<std::uint32_t> Sequence(const std::string& folder, const std::string& pictureName,
                                    const std::vector<int>& numbers) {
  std::vector<std::uint32_t> kept;
  if (!folder.empty() && engine::DataFolders::IsPlainFileName(pictureName + ".order"))
    kept = TileLog::Read(Path(folder, pictureName), pictureName, static_cast<std::uint32_t>(numbers.size()))
               .entries;
  return Complete(kept, numbers);
}

}  // namespace game::paint_order
