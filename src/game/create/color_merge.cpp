#include "game/create/color_merge.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace game {
namespace {

constexpr int LIMIT = 60;

inline int Distance(const std::uint8_t* a, const std::uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

inline bool IsSkipped(const std::uint8_t* p) {
  const bool clear = (p[0] | p[1] | p[2] | p[3]) == 0;
  const bool white = (p[0] & p[1] & p[2] & p[3]) == 255;
  return clear || white;
}

inline std::uint32_t Rgb(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// The neighbour rule; true when the pixel took a neighbour's colour.
inline bool TakeNearNeighbour(std::uint8_t* data, std::size_t i, int width) {
  std::uint8_t* p = data + i * 4;
  int best = INT_MAX;
  const std::uint8_t* chosen = nullptr;
  if (i >= 1) {
    const std::uint8_t* left = p - 4;
    best = Distance(p, left);
    chosen = left;
  }
  if (i >= static_cast<std::size_t>(width)) {
    const std::uint8_t* below = p - static_cast<std::size_t>(width) * 4;
    if (int d = Distance(p, below); d < best) {
      best = d;
      chosen = below;
    }
  }
  if (chosen && best <= LIMIT) {
    std::memcpy(p, chosen, 4);
    return true;
  }
  return false;
}

// The distinct colours (red, green, blue) of the grid. Every colour a pixel takes is some pixel's
// colour, so this set, fixed before the merge, holds every colour the search can meet. For each it
// keeps the last pixel, among those the search may reach, that has it; for a colour that was
// searched for it keeps the colours within the limit of it, found once through a coarse grid of
// the colour cube. The search is then the latest last pixel among those colours.
class ColourIndex {
 public:
  explicit ColourIndex(std::span<const std::uint8_t> pixels) {
    const std::size_t count = pixels.size() / 4;
    std::size_t slots = 1024;
    while (slots < count * 2) slots <<= 1;
    mask_ = slots - 1;
    keys_.assign(slots, EMPTY);
    ids_.assign(slots, 0);
    idOf_.resize(count);
    for (std::size_t i = 0; i < count; ++i) idOf_[i] = Intern(Rgb(&pixels[i * 4]));
    last_.assign(colours_.size(), -1);
    near_.resize(colours_.size());
    nearKnown_.assign(colours_.size(), 0);
    for (std::size_t id = 0; id < colours_.size(); ++id)
      cells_[Cell(colours_[id])].push_back(static_cast<int>(id));
  }

  // Pixel `index` now holds `rgb`, for good (the search reaches it from pixel index + 2 on).
  void Settle(std::size_t index, std::uint32_t rgb) { last_[Find(rgb)] = static_cast<int>(index); }

  // The latest settled pixel whose colour is within the limit of pixel i's original colour.
  int Latest(std::size_t i) {
    const int id = idOf_[i];
    if (!nearKnown_[id]) CollectNear(id);
    int best = -1;
    for (int other : near_[id]) best = std::max(best, last_[other]);
    return best;
  }

 private:
  static constexpr std::uint32_t EMPTY = 0xFFFFFFFFu;
  // Cells of 32 levels per channel: 512 cells; a colour's partners lie in at most 5 per axis.
  static constexpr int CELL_SHIFT = 5;
  static constexpr int CELLS = 256 >> CELL_SHIFT;

  static std::size_t Cell(std::uint32_t rgb) {
    const int r = static_cast<int>(rgb >> 16) >> CELL_SHIFT,
              g = static_cast<int>((rgb >> 8) & 255) >> CELL_SHIFT,
              b = static_cast<int>(rgb & 255) >> CELL_SHIFT;
    return static_cast<std::size_t>((r * CELLS + g) * CELLS + b);
  }
  static std::size_t Hash(std::uint32_t rgb) { return (rgb * 2654435761u) >> 7; }

  int Intern(std::uint32_t rgb) {
    for (std::size_t s = Hash(rgb) & mask_;; s = (s + 1) & mask_) {
      if (keys_[s] == rgb) return ids_[s];
      if (keys_[s] == EMPTY) {
        keys_[s] = rgb;
        ids_[s] = static_cast<int>(colours_.size());
        colours_.push_back(rgb);
        return ids_[s];
      }
    }
  }
  int Find(std::uint32_t rgb) const {
    for (std::size_t s = Hash(rgb) & mask_;; s = (s + 1) & mask_)
      if (keys_[s] == rgb) return ids_[s];
  }

  // Distance from a channel value to the span of cell c along that channel.
  static int AxisGap(int v, int c) {
    const int lo = c << CELL_SHIFT, hi = lo + (1 << CELL_SHIFT) - 1;
    return v < lo ? lo - v : (v > hi ? v - hi : 0);
  }

  void CollectNear(int id) {
    nearKnown_[id] = 1;
    const std::uint32_t rgb = colours_[id];
    const std::uint8_t c[3] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                               static_cast<std::uint8_t>(rgb)};
    std::vector<int>& out = near_[id];
    for (int r = 0; r < CELLS; ++r) {
      const int gr = AxisGap(c[0], r);
      if (gr > LIMIT) continue;
      for (int g = 0; g < CELLS; ++g) {
        const int gg = gr + AxisGap(c[1], g);
        if (gg > LIMIT) continue;
        for (int b = 0; b < CELLS; ++b) {
          if (gg + AxisGap(c[2], b) > LIMIT) continue;
          for (int other : cells_[static_cast<std::size_t>((r * CELLS + g) * CELLS + b)]) {
            const std::uint32_t o = colours_[other];
            const std::uint8_t p[3] = {static_cast<std::uint8_t>(o >> 16), static_cast<std::uint8_t>(o >> 8),
                                       static_cast<std::uint8_t>(o)};
            if (Distance(c, p) <= LIMIT) out.push_back(other);
          }
        }
      }
    }
  }

  std::size_t mask_ = 0;
  std::vector<std::uint32_t> keys_;
  std::vector<int> ids_;
  std::vector<std::uint32_t> colours_;
  std::vector<int> idOf_;
  std::vector<int> last_;
  std::vector<std::vector<int>> near_;
  std::vector<char> nearKnown_;
  std::vector<int> cells_[CELLS * CELLS * CELLS];
};

// Pixels walked back one by one before the index is asked: in photos the match is usually close.
constexpr std::size_t SHORT_WALK = 8;

}  // namespace

bool IsColorSimilar(const std::uint8_t* color1, const std::uint8_t* color2) {
  return Distance(color1, color2) < LIMIT + 1;
}

void MergeSimilarColorsStepByStep(std::span<std::uint8_t> pixels, int width) {
  if (width <= 0) return;
  std::uint8_t* data = pixels.data();
  const std::size_t count = pixels.size() / 4;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = data + i * 4;
    if (IsSkipped(p)) continue;
    if (TakeNearNeighbour(data, i, width)) continue;
    if (i < 2) continue;
    for (std::size_t j = i - 1; j-- > 0;) {
      if (IsColorSimilar(p, data + j * 4)) {
        std::memcpy(p, data + j * 4, 4);
        break;
      }
    }
  }
}

void MergeSimilarColors(std::span<std::uint8_t> pixels, int width) {
  if (width <= 0) return;
  std::uint8_t* data = pixels.data();
  const std::size_t count = pixels.size() / 4;
  ColourIndex index(pixels);
  for (std::size_t i = 0; i < count; ++i) {
    // Pixel i - 2 is final now and within reach of the search from here on.
    if (i >= 2) index.Settle(i - 2, Rgb(data + (i - 2) * 4));
    std::uint8_t* p = data + i * 4;
    if (IsSkipped(p)) continue;
    if (TakeNearNeighbour(data, i, width)) continue;
    if (i < 2) continue;
    // The walk of the plain rule for a few steps; past them, the index answers for the rest
    // (nothing within the limit was among the walked pixels, so the latest match lies beyond).
    const std::size_t stop = i - 2 >= SHORT_WALK ? i - 2 - SHORT_WALK : 0;
    bool found = false;
    for (std::size_t j = i - 1; j-- > stop;) {
      if (IsColorSimilar(p, data + j * 4)) {
        std::memcpy(p, data + j * 4, 4);
        found = true;
        break;
      }
    }
    if (found || stop == 0) continue;
    if (int j = index.Latest(i); j >= 0) std::memcpy(p, data + static_cast<std::size_t>(j) * 4, 4);
  }
}

}  // namespace game
