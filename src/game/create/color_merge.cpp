#include "game/create/color_merge.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {
namespace {

constexpr int LIMIT = 60;

inline int Distance(const std::uint8_t* a, const std::uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Transparent black (0, 0, 0, 0) or opaque white (255, 255, 255, 255).
inline bool IsSkipped(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v == 0 || v == 0xFFFFFFFFu;
}

inline std::uint32_t Word(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The red, green and blue bytes of a pixel read as one word.
constexpr std::uint32_t RGB_BYTES = std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;

// A pixel's colour without its alpha, as one number: its bytes in memory order are red, green,
// blue and a zero.
inline std::uint32_t Rgb(const std::uint8_t* p) {
  return Word(p) & RGB_BYTES;
}

// The neighbour rule: the neighbour whose colour the pixel took, or -1. The choice between the
// two is made without a branch: in a grid of unlike colours it is a coin toss for the predictor.
inline long TakeNearNeighbour(std::uint8_t* data, std::size_t i, int width) {
  std::uint8_t* p = data + i * 4;
  if (i == 0) return -1;
  const long left = static_cast<long>(i) - 1;
  const int leftDistance = Distance(p, p - 4);
  long chosen = left;
  int best = leftDistance;
  if (i >= static_cast<std::size_t>(width)) {
    const long below = static_cast<long>(i) - width;
    const int belowDistance = Distance(p, data + static_cast<std::size_t>(below) * 4);
    const bool belowWins = belowDistance < leftDistance;
    chosen = belowWins ? below : left;
    best = belowWins ? belowDistance : leftDistance;
  }
  if (best > LIMIT) return -1;
  std::memcpy(p, data + static_cast<std::size_t>(chosen) * 4, 4);
  return chosen;
}

// Distance() of two pixels read as words: on x86 one sum of absolute byte differences.
inline int WordDistance(std::uint32_t a, std::uint32_t b) {
#if defined(__SSE2__)
  return _mm_cvtsi128_si32(_mm_sad_epu8(_mm_cvtsi32_si128(static_cast<int>(a & RGB_BYTES)),
                                        _mm_cvtsi32_si128(static_cast<int>(b & RGB_BYTES))));
#else
  std::uint8_t x[4], y[4];
  std::memcpy(x, &a, 4);
  std::memcpy(y, &b, 4);
  return Distance(x, y);
#endif
}

// TakeNearNeighbour for the indexed merge, on words: the same choice, fewer steps.
inline long TakeNearNeighbourFast(std::uint8_t* data, std::size_t i, int width) {
  if (i == 0) return -1;
  std::uint8_t* p = data + i * 4;
  const std::uint32_t self = Word(p);
  const std::uint32_t leftWord = Word(p - 4);
  const int leftDistance = WordDistance(self, leftWord);
  long chosen = static_cast<long>(i) - 1;
  int best = leftDistance;
  std::uint32_t chosenWord = leftWord;
  if (i >= static_cast<std::size_t>(width)) {
    const std::uint32_t belowWord = Word(p - static_cast<std::size_t>(width) * 4);
    const int belowDistance = WordDistance(self, belowWord);
    const bool belowWins = belowDistance < leftDistance;
    chosen = belowWins ? static_cast<long>(i) - width : chosen;
    best = belowWins ? belowDistance : leftDistance;
    chosenWord = belowWins ? belowWord : leftWord;
  }
  if (best > LIMIT) return -1;
  std::memcpy(p, &chosenWord, 4);
  return chosen;
}

// The distinct colours (red, green, blue) of the grid, numbered. Every colour a pixel takes is
// some pixel's colour, so this set, fixed before the merge, holds every colour the search can
// meet. Per colour it keeps the last pixel, among those the search may reach, that holds it; for
// a colour that was searched for, the colours within the limit of it, found once through a coarse
// grid of the colour cube. The search's answer is then the latest last pixel among those colours.
class ColourIndex {
 public:
  // `ids` gets the number of each pixel's colour as it is now.
  ColourIndex(std::span<const std::uint8_t> pixels, std::vector<int>& ids) {
    const std::size_t count = pixels.size() / 4;
    // Kept at most a quarter full, so that a look-up almost always ends at its first slot, and
    // sized by the distinct colours as they come, so that few colours stay in the fastest cache.
    Resize(1024, 10);
    ids.resize(count);
    // Photos hold runs of one colour: the last look-up is asked first. The table is read through
    // locals: the id writes could otherwise alias its fields and force their reloads per pixel.
    std::uint32_t lastRgb = EMPTY;
    int lastId = -1;
    int* out = ids.data();
    const Slot* table = table_.data();
    std::size_t mask = mask_;
    int shift = shift_;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t rgb = Rgb(&pixels[i * 4]);
      if (rgb != lastRgb) {
        lastRgb = rgb;
        for (std::size_t s = Hash(rgb, shift) & mask;; s = (s + 1) & mask) {
          if (table[s].key == rgb) {
            lastId = table[s].id;
            break;
          }
          if (table[s].key == EMPTY) {
            lastId = Insert(rgb);
            table = table_.data();
            mask = mask_;
            shift = shift_;
            break;
          }
        }
      }
      out[i] = lastId;
    }
    info_.assign(colours_.size(), Info{});
    // The colours by cell, in one array (cell c's are cellIds_[cellStart_[c] .. cellStart_[c + 1])).
    cellStart_.fill(0);
    for (std::uint32_t rgb : colours_) ++cellStart_[Cell(rgb) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellIds_.resize(colours_.size());
    std::array<int, CELLS * CELLS * CELLS> next;
    std::copy_n(cellStart_.begin(), next.size(), next.begin());
    for (std::size_t id = 0; id < colours_.size(); ++id)
      cellIds_[static_cast<std::size_t>(next[Cell(colours_[id])]++)] = static_cast<int>(id);
  }

  // Pixel `index` holds colour `id` for good (the search reaches it from pixel index + 2 on).
  void Settle(std::size_t index, int id) {
    info_[static_cast<std::size_t>(id)].last = static_cast<int>(index);
  }
  // Colours with this many near colours or fewer are asked at once, without the short walk.
  static constexpr int QUICK_NEAR = 8;

  // One colour: the last settled pixel holding it, and where its near colours are listed in
  // nearIds (from nearStart, nearCount of them; a start of -1: not collected yet). Kept together,
  // so that a search is a few loads in a row.
  struct Info {
    int last = -1;
    int nearStart = -1;
    int nearCount = 0;
  };
  struct View {
    Info* info;
    const int* nearIds;
  };
  // Valid until the next CollectNear.
  View view() { return {info_.data(), nearIds_.data()}; }

  // The latest settled pixel whose colour is within the limit of colour `id` (its near colours
  // collected); -1 for none.
  static long Latest(const View& v, int id) {
    const Info& own = v.info[id];
    // Alone within the limit (its one near colour is itself): the usual case among unlike colours.
    if (own.nearCount == 1) return own.last;
    int best = -1;
    const int* near = v.nearIds + own.nearStart;
    for (int n = 0; n < own.nearCount; ++n) best = std::max(best, v.info[near[n]].last);
    return best;
  }

  // Finds the colours within the limit of colour `id`, once.
  void CollectNear(std::size_t id);
  // About what CollectNear would cost for colour `id`, in colours looked at: those of its own cell
  // times the cells a colour in the middle of the cube has within reach. A guess, but one that
  // costs nothing; it only sets how far the plain walk goes first.
  std::size_t NearCost(std::size_t id) const {
    constexpr std::size_t NEAR_CELLS = 64;
    const std::size_t cell = Cell(colours_[id]);
    return static_cast<std::size_t>(cellStart_[cell + 1] - cellStart_[cell]) * NEAR_CELLS;
  }

 private:
  struct Slot {
    std::uint32_t key;
    int id;
  };
  static constexpr std::uint32_t EMPTY = 0xFFFFFFFFu;
  // Cells of 32 levels per channel: 512 cells; a colour's partners lie in at most 5 per axis.
  static constexpr int CELL_SHIFT = 5;
  static constexpr int CELLS = 256 >> CELL_SHIFT;

  static std::size_t Cell(std::uint32_t rgb) {
    const auto c = Channels(rgb);
    return static_cast<std::size_t>(((c[0] >> CELL_SHIFT) * CELLS + (c[1] >> CELL_SHIFT)) * CELLS +
                                    (c[2] >> CELL_SHIFT));
  }
  // Fibonacci hashing: the product's top bits, well spread even for colours on a lattice.
  static std::size_t Hash(std::uint32_t rgb, int shift) {
    return static_cast<std::size_t>((std::uint64_t{rgb} * 0x9E3779B97F4A7C15ull) >> shift);
  }

  // A colour not in the table yet: its new number. Rare next to the look-ups, so out of line.
  [[gnu::noinline]] int Insert(std::uint32_t rgb) {
    std::size_t s = Hash(rgb, shift_) & mask_;
    while (table_[s].key != EMPTY) s = (s + 1) & mask_;
    const int id = static_cast<int>(colours_.size());
    table_[s] = {rgb, id};
    colours_.push_back(rgb);
    if (colours_.size() * 4 > table_.size()) Resize(table_.size() * 2, 64 - shift_ + 1);
    return id;
  }

  void Resize(std::size_t slots, int bits) {
    shift_ = 64 - bits;
    mask_ = slots - 1;
    table_.assign(slots, Slot{EMPTY, 0});
    for (std::size_t id = 0; id < colours_.size(); ++id) {
      std::size_t s = Hash(colours_[id], shift_) & mask_;
      while (table_[s].key != EMPTY) s = (s + 1) & mask_;
      table_[s] = {colours_[id], static_cast<int>(id)};
    }
  }

  // Distance from a channel value to the span of cell c along that channel.
  static int AxisGap(int v, int c) {
    const int lo = c << CELL_SHIFT, hi = lo + (1 << CELL_SHIFT) - 1;
    return v < lo ? lo - v : (v > hi ? v - hi : 0);
  }

  static std::array<std::uint8_t, 3> Channels(std::uint32_t rgb) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &rgb, 4);
    return {bytes[0], bytes[1], bytes[2]};
  }

  // Calls fn(cell) for every cell of the colour cube that may hold a colour within the limit of
  // colour `id`.
  template <typename Fn>
  void ForNearCells(std::size_t id, Fn&& fn) const {
    const auto c = Channels(colours_[id]);
    auto lo = [](int v) { return std::max(0, v - LIMIT) >> CELL_SHIFT; };
    auto hi = [](int v) { return std::min(255, v + LIMIT) >> CELL_SHIFT; };
    for (int r = lo(c[0]); r <= hi(c[0]); ++r) {
      const int gr = AxisGap(c[0], r);
      for (int g = lo(c[1]); g <= hi(c[1]); ++g) {
        const int gg = gr + AxisGap(c[1], g);
        if (gg > LIMIT) continue;
        for (int b = lo(c[2]); b <= hi(c[2]); ++b) {
          if (gg + AxisGap(c[2], b) > LIMIT) continue;
          fn(static_cast<std::size_t>((r * CELLS + g) * CELLS + b));
        }
      }
    }
  }

  void CollectNearNow(std::size_t id) {
    info_[id].nearStart = static_cast<int>(nearIds_.size());
    const auto c = Channels(colours_[id]);
    ForNearCells(id, [&](std::size_t cell) {
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const int other = cellIds_[static_cast<std::size_t>(k)];
        const auto o = Channels(colours_[static_cast<std::size_t>(other)]);
        if (Distance(c.data(), o.data()) <= LIMIT) nearIds_.push_back(other);
      }
    });
    info_[id].nearCount = static_cast<int>(nearIds_.size()) - info_[id].nearStart;
  }

  std::size_t mask_ = 0;
  int shift_ = 0;
  std::vector<Slot> table_;
  std::vector<std::uint32_t> colours_;
  std::vector<Info> info_;
  std::vector<int> nearIds_;
  std::array<int, CELLS * CELLS * CELLS + 1> cellStart_;
  std::vector<int> cellIds_;
};

void ColourIndex::CollectNear(std::size_t id) {
  CollectNearNow(id);
}

// Pixels walked back one by one before the index is asked: in photos the match is usually close,
// and the index is only built once some search has to go further.
constexpr std::size_t SHORT_WALK = 8;
// Pixels walked back before a colour's cost in the index is looked at.
constexpr std::size_t FIRST_WALK = 32;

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
    if (TakeNearNeighbour(data, i, width) >= 0) continue;
    if (i < 2) continue;
    for (std::size_t j = i - 1; j-- > 0;) {
      if (IsColorSimilar(p, data + j * 4)) {
        std::memcpy(p, data + j * 4, 4);
        break;
      }
    }
  }
}

namespace {

// The latest pixel j in [stop, end) within the limit of colour `self` (a pixel read as a word), or
// -1: the plain walk back, four pixels a step on x86.
inline long WalkBack(const std::uint8_t* data, std::uint32_t self, std::size_t end, std::size_t stop) {
  std::size_t j = end;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(static_cast<int>(RGB_BYTES));
  const __m128i zero = _mm_setzero_si128();
  const __m128i own =
      _mm_set_epi32(0, static_cast<int>(self & RGB_BYTES), 0, static_cast<int>(self & RGB_BYTES));
  const __m128i bound = _mm_set1_epi16(LIMIT + 1);
  while (j >= stop + 4) {
    // Pixels j - 4 .. j - 1, each alone in a half for its sum of byte differences.
    const __m128i four =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + (j - 4) * 4)), rgb);
    const __m128i low = _mm_sad_epu8(_mm_unpacklo_epi32(four, zero), own);
    const __m128i high = _mm_sad_epu8(_mm_unpackhi_epi32(four, zero), own);
    // The four sums in the even 16-bit lanes, oldest first.
    const int near = _mm_movemask_epi8(_mm_cmplt_epi16(_mm_packs_epi32(low, high), bound)) & 0x3333;
    if (near)
      return static_cast<long>(
          j - 4 + static_cast<std::size_t>((31 - std::countl_zero(static_cast<unsigned>(near))) / 4));
    j -= 4;
  }
#endif
  std::uint8_t bytes[4];
  std::memcpy(bytes, &self, 4);
  while (j > stop) {
    --j;
    if (Distance(bytes, data + j * 4) <= LIMIT) return static_cast<long>(j);
  }
  return -1;
}

// The backward search when the index has no quick answer for the pixel's colour: the plain walk
// for about as many steps as the index's answer would cost, then the index. The walk finds a near
// match at once in grainy pictures, whose colours are many and each near list long; the index
// answers at once in pictures of few unlike colours, whose matches lie far back. Either way the
// search costs at most about twice the cheaper of the two. Pixels the walk passed hold nothing
// within the limit, so the index's latest match, when the walk gives up, lies beyond them.
[[gnu::noinline]] long SearchFar(ColourIndex& index, const std::uint8_t* data, std::size_t i, int id) {
  const std::uint8_t* p = data + i * 4;
  // The search reaches pixels i - 2 down to 0; `left` of them are not walked yet, the next is
  // left - 1.
  std::size_t left = i - 1;
  auto walk = [&](std::size_t steps) -> long {
    const std::size_t stop = left - std::min(steps, left);
    const long from = WalkBack(data, Word(p), left, stop);
    left = stop;
    return from;
  };
  const ColourIndex::Info own = index.view().info[id];
  if (own.nearStart < 0) {
    if (long from = walk(FIRST_WALK); from >= 0 || left == 0) return from;
    const std::size_t cost = index.NearCost(static_cast<std::size_t>(id));
    if (cost > FIRST_WALK)
      if (long from = walk(cost - FIRST_WALK); from >= 0 || left == 0) return from;
    index.CollectNear(static_cast<std::size_t>(id));
  } else if (long from = walk(static_cast<std::size_t>(own.nearCount)); from >= 0 || left == 0) {
    return from;
  }
  return ColourIndex::Latest(index.view(), id);
}

}  // namespace

void MergeSimilarColors(std::span<std::uint8_t> pixels, int width) {
  if (width <= 0) return;
  std::uint8_t* data = pixels.data();
  const std::size_t count = pixels.size() / 4;

  // Until some search has to walk further than a few pixels, the plain rule with a short walk.
  std::size_t i = 0;
  for (; i < count; ++i) {
    std::uint8_t* p = data + i * 4;
    if (IsSkipped(p) || TakeNearNeighbour(data, i, width) >= 0 || i < 2) continue;
    const std::size_t stop = i - 2 >= SHORT_WALK ? i - 2 - SHORT_WALK : 0;
    long from = -1;
    for (std::size_t j = i - 1; j-- > stop;) {
      if (IsColorSimilar(p, data + j * 4)) {
        from = static_cast<long>(j);
        break;
      }
    }
    if (from >= 0) {
      std::memcpy(p, data + static_cast<std::size_t>(from) * 4, 4);
    } else if (stop > 0) {
      break;
    }
  }
  if (i >= count) return;

  // From pixel i on, with the index. Pixel i is taken again from the start: nothing changed it.
  // A pixel keeps its colour until its own step, so its colour's number, taken now, holds then.
  std::vector<int> colourOf;
  ColourIndex index(pixels, colourOf);
  for (std::size_t k = 0; k + 2 < i; ++k) index.Settle(k, colourOf[k]);
  // Plain pointers in the loop: the pixel writes (bytes) could otherwise alias the index's vectors
  // and force their reloads at every pixel.
  ColourIndex::View v = index.view();
  int* colour = colourOf.data();
  // The short walk above gave up at this pixel, so i > SHORT_WALK + 2: every search from here on
  // has pixels beyond its short walk, and pixel i - 2 exists.
  for (; i < count; ++i) {
    // Pixel i - 2 is final now and within reach of the search from here on.
    v.info[colour[i - 2]].last = static_cast<int>(i - 2);
    std::uint8_t* p = data + i * 4;
    if (IsSkipped(p)) continue;
    long from = TakeNearNeighbourFast(data, i, width);
    if (from < 0) {
      const int id = colour[i];
      const ColourIndex::Info& own = v.info[id];
      if (own.nearCount == 1) {
        // Alone within the limit (its one near colour is itself): the usual case among unlike
        // colours.
        from = own.last;
      } else if (own.nearStart >= 0 && own.nearCount <= ColourIndex::QUICK_NEAR) {
        from = ColourIndex::Latest(v, id);
      } else {
        from = SearchFar(index, data, i, id);
        v = index.view();
      }
      if (from < 0) continue;
      std::memcpy(p, data + static_cast<std::size_t>(from) * 4, 4);
    }
    colour[i] = colour[static_cast<std::size_t>(from)];
  }
}

}  // namespace game
