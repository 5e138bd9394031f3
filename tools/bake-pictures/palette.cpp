#include "palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/image/colour_difference.h"
#include "game/create/median_cut.h"

namespace bake {
namespace {

using game::Color32;

struct Lab {
  float l, a, b;
};

// Undoes the sRGB transfer curve; the matrix in ToLab is only valid for linear light.
float Linear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Goes from sRGB through linear RGB and XYZ to CIELAB. X and Z are divided by the white point, so
// white lands near l = 100 with a and b near 0.
Lab ToLab(const Color32& c) {
  float r = Linear(c.r / 255.0f), g = Linear(c.g / 255.0f), b = Linear(c.b / 255.0f);
  float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  // The straight segment near zero replaces the cube root, whose slope would grow without bound
  // for very dark colours.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  float fx = f(x), fy = f(y), fz = f(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

float DeltaE(const Lab& p, const Lab& q) {
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// CIEDE2000: what people tell apart, far closer than the plain Lab distance among pale and among
// saturated colours (the content checks hold every palette to the same measure).
float DeltaE2000(const Lab& p, const Lab& q) {
  return static_cast<float>(engine::DeltaE2000({p.l, p.a, p.b}, {q.l, q.a, q.b}));
}

// Pixel colours and, per pixel, the index of its palette entry.
struct Assignment {
  std::vector<Color32> palette;
  // Runs parallel to the `pixels` vector that is passed alongside.
  std::vector<int> owner;
};

// The median cut helper returns a colour, not an index, so the index is searched for afterwards.
// If two entries are equal the lower one wins, and the other gets no pixels and is dropped by the
// next Recentre.
int Nearest(const std::vector<Color32>& palette, const Color32& c) {
  Color32 best = game::MedianCut::FindMostSimilarColor(palette, {c.r, c.g, c.b});
  for (int i = 0; i < static_cast<int>(palette.size()); ++i)
    if (palette[static_cast<std::size_t>(i)] == best) return i;
  return 0;
}

// Every palette entry becomes the mean of its pixels; entries without pixels are dropped.
void Recentre(const std::vector<Color32>& pixels, Assignment& a) {
  // Per entry: the sums of r, g and b, then the pixel count.
  std::vector<std::array<std::int64_t, 4>> sums(a.palette.size(), {0, 0, 0, 0});
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    auto& s = sums[static_cast<std::size_t>(a.owner[i])];
    s[0] += pixels[i].r;
    s[1] += pixels[i].g;
    s[2] += pixels[i].b;
    s[3] += 1;
  }
  std::vector<Color32> palette;
  std::vector<int> remap(a.palette.size(), -1);
  for (std::size_t k = 0; k < sums.size(); ++k) {
    if (sums[k][3] == 0) continue;
    auto mean = [&](int ch) {
      // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3
      // instead of 2.
      return static_cast<std::uint8_t>((sums[k][static_cast<std::size_t>(ch)] + sums[k][3] / 2) / sums[k][3]);
    };
    // Closes the gaps left by dropped entries: counts of 4, 0 and 2 map to 0, -1 and 1. No owner
    // can hit the -1, because an entry that owns a pixel has a count above zero.
    remap[k] = static_cast<int>(palette.size());
    palette.push_back({mean(0), mean(1), mean(2), 255});
  }
  for (int& o : a.owner) o = remap[static_cast<std::size_t>(o)];
  a.palette = std::move(palette);
}

// Leaves the palette as it is, so entries may be without pixels until Recentre runs.
void Reassign(const std::vector<Color32>& pixels, Assignment& a) {
  for (std::size_t i = 0; i < pixels.size(); ++i) a.owner[i] = Nearest(a.palette, pixels[i]);
}

// Merges entry `from` into `into` (pixels follow) and recentres.
void Merge(const std::vector<Color32>& pixels, Assignment& a, int from, int into) {
  for (int& o : a.owner)
    if (o == from) o = into;
  Recentre(pixels, a);
}

std::vector<int> Counts(const Assignment& a) {
  std::vector<int> counts(a.palette.size(), 0);
  for (int o : a.owner) ++counts[static_cast<std::size_t>(o)];
  return counts;
}

// Folds look-alike and nearly unused colours together, closest pair first.
void MergeLookAlikes(const std::vector<Color32>& pixels, Assignment& a, const PaletteOptions& options) {
  while (a.palette.size() > 1) {
    std::vector<Lab> labs;
    for (const Color32& c : a.palette) labs.push_back(ToLab(c));
    std::vector<int> counts = Counts(a);
    int n = static_cast<int>(a.palette.size());
    // The pair that breaks either limit by the most, as a share of that limit.
    int bestI = -1, bestJ = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        const Lab& p = labs[static_cast<std::size_t>(i)];
        const Lab& q = labs[static_cast<std::size_t>(j)];
        float d = std::min(DeltaE(p, q) / options.minDeltaE, DeltaE2000(p, q) / options.minDeltaE2000);
        if (d < best) {
          best = d;
          bestI = i;
          bestJ = j;
        }
      }
    }
    if (best < 1) {
      int small =
          counts[static_cast<std::size_t>(bestI)] < counts[static_cast<std::size_t>(bestJ)] ? bestI : bestJ;
      Merge(pixels, a, small, small == bestI ? bestJ : bestI);
      continue;
    }
    int rare = -1;
    for (int i = 0; i < n; ++i)
      if (counts[static_cast<std::size_t>(i)] < options.minTiles) rare = i;
    if (rare < 0) break;
    int into = -1;
    float nearest = std::numeric_limits<float>::max();
    for (int j = 0; j < n; ++j) {
      float d = DeltaE(labs[static_cast<std::size_t>(rare)], labs[static_cast<std::size_t>(j)]);
      if (j != rare && d < nearest) {
        nearest = d;
        into = j;
      }
    }
    Merge(pixels, a, rare, into);
  }
}

}  // namespace

Reduced ReduceColours(const Image& picture, const PaletteOptions& options) {
  Reduced out;
  out.width = picture.width;
  out.height = picture.height;
  out.rgba.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4, 0);

  std::vector<Color32> pixels;
  // Position of each kept pixel in the picture, needed to write its colour back at the end.
  std::vector<std::size_t> where;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const Pixel& p = picture.pixels[i];
    // Also keeps the divisor below at 0.5 or more.
    if (p.a < 0.5f) continue;
    auto straight = [&](float v) {
      // Undoes the premultiplication and rounds: 0.3 at alpha 0.6 is 0.5, which becomes 128.
      return static_cast<std::uint8_t>(std::clamp(v / p.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    pixels.push_back({straight(p.r), straight(p.g), straight(p.b), 255});
    where.push_back(i);
  }
  out.tiles = static_cast<int>(pixels.size());
  // A picture without visible pixels comes back fully transparent with zero colours, before median
  // cut is asked to split an empty list.
  if (pixels.empty()) return out;

  // Median cut runs on the distinct colours, each counted once: flat emoji art has one colour on
  // most pixels, and weighted by pixels that colour would sit on the median of every channel and
  // leave nothing to cut. The nearest-colour passes below bring the pixel weights back in.
  std::vector<Color32> distinct = pixels;
  // Packs a colour into one 24-bit number, so sorting puts equal colours side by side as
  // std::unique requires.
  auto key = [](const Color32& c) { return (c.r << 16) | (c.g << 8) | c.b; };
  std::sort(distinct.begin(), distinct.end(),
            [&](const Color32& x, const Color32& y) { return key(x) < key(y); });
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  Assignment a;
  for (const game::BBox& box : game::MedianCut::DoTask(distinct, options.colours))
    a.palette.push_back(box.centerColor);
  a.owner.assign(pixels.size(), 0);
  // A few nearest-colour passes pull each pixel to the box colour it actually resembles most.
  for (int pass = 0; pass < 3; ++pass) {
    // Reassign has to come first: the owners are still all 0, and Recentre would average every
    // pixel into one colour.
    Reassign(pixels, a);
    Recentre(pixels, a);
  }
  MergeLookAlikes(pixels, a, options);

  // Done after merging, so the shifted white takes no part in the means or distances.
  for (Color32& c : a.palette)
    if (c.r == 255 && c.g == 255 && c.b == 255) c = {250, 250, 250, 255};
  out.colours = static_cast<int>(a.palette.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Color32& c = a.palette[static_cast<std::size_t>(a.owner[i])];
    std::uint8_t* dst = out.rgba.data() + where[i] * 4;
    dst[0] = c.r;
    dst[1] = c.g;
    dst[2] = c.b;
    dst[3] = 255;
  }
  return out;
}

Reduced ReduceColoursAtLeast(const Image& picture, PaletteOptions options, int minColours, int maxColours) {
  Reduced best = ReduceColours(picture, options);
  // `options` is a copy, so raising the target stays local. From 8 with a maximum of 11 the
  // targets are 10 and then 11. If even the last one yields too few colours, that result is
  // returned anyway, so callers can get fewer than minColours.
  while (best.colours < minColours && options.colours < maxColours) {
    options.colours = std::min(maxColours, options.colours + 2);
    best = ReduceColours(picture, options);
  }
  return best;
}

std::vector<std::uint8_t> GrayTwin(const Reduced& picture) {
  std::vector<std::uint8_t> gray(picture.rgba.size(), 0);
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    if (picture.rgba[i + 3] == 0) continue;
    float luma = 0.299f * picture.rgba[i] + 0.587f * picture.rgba[i + 1] + 0.114f * picture.rgba[i + 2];
    // The weights add up to 1, so a neutral gray keeps its value; pure green gives 149.685 + 0.5,
    // cut to 150.
    auto v = static_cast<std::uint8_t>(std::clamp(luma + 0.5f, 0.0f, 255.0f));
    gray[i] = gray[i + 1] = gray[i + 2] = v;
    gray[i + 3] = 255;
  }
  return gray;
}

}  // namespace bake
