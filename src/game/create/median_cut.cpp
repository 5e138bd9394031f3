/*
 * Reduces a set of pixels to a few boxes of similar colours, each with a mean colour. DoTask
 * starts with one box holding all the input, then repeatedly picks the cuttable box with the
 * largest area and splits it in two. GetBoundingBox measures the channels on which both the choice
 * of box and the choice of split channel rest. Each part carries the input positions of its
 * pixels, so a caller can map a box back to the image.
 */
#include "game/create/median_cut.h"

#include <algorithm>
#include <cstdlib>

namespace game {

BBox MedianCut::GetBoundingBox(std::vector<Color32> data) {
  BBox box;
  box.data = std::move(data);
  for (const Color32& pixel : box.data) {
    for (int c = 0; c < 3; ++c) {
      Chanel& chanel = box.chanels[static_cast<std::size_t>(c)];
      int v = pixel.Channel(c);
      chanel.min = std::min(chanel.min, v);
      chanel.max = std::max(chanel.max, v);
      chanel.count += v;
    }
  }
  // With no pixels min and max still hold 255 and 0, and the subtraction would give -255; a
  // channel that is zero throughout has no spread either.
  for (Chanel& chanel : box.chanels) chanel.distance = chanel.count != 0 ? chanel.max - chanel.min : 0;

  // At least 1, so that a flat channel does not wipe out the other's spread: red 10 and green 0
  // give an area of 100. It also keeps each area above 0, which FindBiggestIndex relies on.
  int red = std::max(1, box.chanels[0].distance);
  int green = std::max(1, box.chanels[1].distance);
  // The red spread counts twice and the blue spread not at all: this is the priority the
  // reducer has always used, and palettes made with it depend on it.
  box.area = red * red * green;

  int widest = std::max({box.chanels[0].distance, box.chanels[1].distance, box.chanels[2].distance});
  // The first channel with the widest spread wins, so ties go to red, then green. The search ends
  // because widest is one of the three distances.
  box.max = 0;
  while (box.chanels[static_cast<std::size_t>(box.max)].distance != widest) ++box.max;
  return box;
}

int MedianCut::GetMedian(std::span<const Color32> data, int offset) {
  std::array<int, 256> histogram{};
  for (const Color32& pixel : data) ++histogram[static_cast<std::size_t>(pixel.Channel(offset))];
  // The sum must exceed the half, so an even count gives the upper middle value: for 1, 2, 3, 4
  // the half is 2 and the sum first passes it at 3.
  std::size_t half = data.size() / 2;
  std::size_t sum = 0;
  for (int v = 0; v < 256; ++v) {
    sum += static_cast<std::size_t>(histogram[static_cast<std::size_t>(v)]);
    if (sum > half) return v;
  }
  return -1;
}

std::optional<std::array<BBox, 2>> MedianCut::Cut(BBox& box) {
  int channel = box.max;
  int median = GetMedian(box.data, channel);
  std::vector<Color32> lower, upper;
  std::vector<int> lowerIndexes, upperIndexes;
  for (int i = 0; i < static_cast<int>(box.data.size()); ++i) {
    const Color32& pixel = box.data[static_cast<std::size_t>(i)];
    // Pixels equal to the median go to the lower part, so the upper one is empty when the median
    // is the channel's maximum: 1, 5, 5 has median 5 and is not cut.
    if (pixel.Channel(channel) <= median) {
      lower.push_back(pixel);
      // InputIndex translates through this box's own positions, so they still refer to the
      // original input after many cuts.
      lowerIndexes.push_back(box.InputIndex(i));
    } else {
      upper.push_back(pixel);
      upperIndexes.push_back(box.InputIndex(i));
    }
  }
  if (lower.empty() || upper.empty()) {
    box.cannotCut = true;
    return std::nullopt;
  }
  std::array<BBox, 2> parts{GetBoundingBox(std::move(lower)), GetBoundingBox(std::move(upper))};
  parts[0].indexes = std::move(lowerIndexes);
  parts[1].indexes = std::move(upperIndexes);
  return parts;
}

int MedianCut::FindBiggestIndex(const std::vector<BBox>& boxes) {
  int best = 0;
  int bestArea = 0;
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
    const BBox& box = boxes[static_cast<std::size_t>(i)];
    // Starting from 0 with a strict comparison, the first of equally large boxes wins. Index 0
    // also comes back when no box can be cut, so DoTask checks for a cuttable one first.
    if (!box.cannotCut && box.area > bestArea) {
      bestArea = box.area;
      best = i;
    }
  }
  return best;
}

Color32 MedianCut::GetCenterColor(const BBox& box) {
  if (box.data.empty()) return {0, 0, 0, 255};
  auto n = static_cast<std::int64_t>(box.data.size());
  auto mean = [&](int c) {
    // Integer division drops the fraction: a sum of 7 over 2 pixels gives 3.
    return static_cast<std::uint8_t>(box.chanels[static_cast<std::size_t>(c)].count / n);
  };
  return {mean(0), mean(1), mean(2), 255};
}

std::vector<BBox> MedianCut::DoTask(std::span<const Color32> data, int n) {
  std::vector<BBox> boxes;
  boxes.push_back(GetBoundingBox(std::vector<Color32>(data.begin(), data.end())));
  if (n != 1) {
    if (auto parts = Cut(boxes[0]))
      boxes.assign(std::make_move_iterator(parts->begin()), std::make_move_iterator(parts->end()));
    auto anyCuttable = [&] {
      return std::any_of(boxes.begin(), boxes.end(), [](const BBox& b) { return !b.cannotCut; });
    };
    // Each pass either adds a box or marks one as uncuttable, so the loop ends even when the input
    // has too few distinct colours for n boxes.
    while (static_cast<int>(boxes.size()) < n && anyCuttable()) {
      int i = FindBiggestIndex(boxes);
      if (auto parts = Cut(boxes[static_cast<std::size_t>(i)])) {
        // The lower part takes the old box's place and the upper part follows it, so the other
        // boxes keep their order.
        boxes[static_cast<std::size_t>(i)] = std::move((*parts)[0]);
        boxes.insert(boxes.begin() + i + 1, std::move((*parts)[1]));
      }
    }
  }
  for (BBox& box : boxes) box.centerColor = GetCenterColor(box);
  return boxes;
}

Color32 MedianCut::FindMostSimilarColor(std::span<const Color32> data, std::array<int, 3> rgb) {
  if (data.empty()) return {0, 0, 0, 255};
  int bestDistance = 3 * 255;
  Color32 choice = data[0];
  for (const Color32& pixel : data) {
    int d = std::abs(pixel.r - rgb[0]) + std::abs(pixel.g - rgb[1]) + std::abs(pixel.b - rgb[2]);
    if (d < bestDistance) {
      bestDistance = d;
      choice = pixel;
    }
  }
  choice.a = 255;
  return choice;
}

}  // namespace game
