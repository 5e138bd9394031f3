#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace game {

// An 8-bit RGBA colour. Median cut works on red, green and blue; alpha takes no part.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr int Channel(int c) const { return c == 0 ? r : (c == 1 ? g : b); }
  constexpr bool operator==(const Color32&) const = default;
};

// Chanel: one colour channel of a box (the spelling is the design's). `count` is the sum of the
// channel over the box's pixels; it is 64-bit because a photo-sized box overflows an int.
struct Chanel {
  std::int64_t count = 0;
  int min = 255;
  int max = 0;
  int distance = 0;
};

// BBox: one box of the median cut, a set of pixels with the span of each of their channels.
struct BBox {
  std::vector<Color32> data;
  // Input position of each pixel of `data`; absent for the first box, whose positions are its own.
  std::optional<std::vector<int>> indexes;
  std::array<Chanel, 3> chanels;
  int area = 0;
  int max = 0;  // the widest channel: 0 red, 1 green, 2 blue
  Color32 centerColor;
  bool cannotCut = false;

  // Input position of pixel i of `data`.
  int InputIndex(int i) const { return indexes ? (*indexes)[static_cast<std::size_t>(i)] : i; }
};

// Median-cut palette reduction: split the box with the largest area at the median of its widest
// channel until there are n boxes or nothing more can be cut; each box stands for its mean colour.
// Stateless; every call allocates afresh.
class MedianCut {
 public:
  static std::vector<BBox> DoTask(std::span<const Color32> data, int n);
  // The first pixel nearest to rgb in summed absolute difference, with alpha 255. Only a distance
  // below 765 counts, so when none is closer the first pixel wins. Empty data gives opaque black.
  static Color32 FindMostSimilarColor(std::span<const Color32> data, std::array<int, 3> rgb);

  // The steps, public so that their rules can be checked one by one.
  static BBox GetBoundingBox(std::vector<Color32> data);
  // Splits at the median of the widest channel; none (and `cannotCut` set) when a part would be empty.
  static std::optional<std::array<BBox, 2>> Cut(BBox& box);
  // The first value whose running histogram sum exceeds half the pixel count; -1 for no pixels.
  static int GetMedian(std::span<const Color32> data, int offset);
  static int FindBiggestIndex(const std::vector<BBox>& boxes);
  static Color32 GetCenterColor(const BBox& box);
};

}  // namespace game
