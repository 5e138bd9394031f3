/*
 * Encodes a TimeLapse as an animated GIF and draws its finished picture at the same scale. Encoder
 * writes one full frame of the empty board, then gives Tiles nearly equal shares of the painting
 * order; Tiles cuts a share where its palette fills up, and Emit draws each piece in the smallest
 * rectangle around its tiles. Each frame builds on those before it, so they have to be added in
 * order. The lapse stores its bottom row first and a GIF frame its top row first, so rows are
 * flipped on the way into a frame.
 */
#include "game/library/replay/time_lapse_gif.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/image/gif_writer.h"
#include "game/library/replay/time_lapse.h"

namespace game::time_lapse_gif {
namespace {

using Rgb = engine::GifWriter::Rgb;
constexpr int TRANSPARENT = 0;

// A pixel as the GIF shows it: none when fully transparent, else composed over white.
std::optional<Rgb> Shown(const std::uint8_t* p) {
  if (p[3] == 0) return std::nullopt;
  Rgb out;
  // Adding 127 before the division rounds to the nearest value: black at alpha 128 gives (0 + 255
  // * 127 + 127) / 255 = 127.
  for (int i = 0; i < 3; ++i)
    out[i] = static_cast<std::uint8_t>((p[i] * p[3] + 255 * (255 - p[3]) + 127) / 255);
  return out;
}

std::uint32_t Key(const Rgb& c) {
  return static_cast<std::uint32_t>(c[0]) << 16 | static_cast<std::uint32_t>(c[1]) << 8 | c[2];
}

// A frame's palette: index 0 is transparent, then up to 255 colours in order of first use.
class Palette {
 public:
  // A placeholder takes index 0, so the first real colour gets index 1 and a real black does not
  // land on the transparent slot.
  Palette() : colors_{Rgb{0, 0, 0}} {}
  bool full() const { return colors_.size() >= 256; }
  // The index of `c`, added when new; -1 when the palette is full.
  int IndexOf(const Rgb& c) {
    auto it = index_.find(Key(c));
    if (it != index_.end()) return it->second;
    // Tested after the lookup, so a full palette still finds the colours it holds.
    if (full()) return -1;
    colors_.push_back(c);
    return index_[Key(c)] = static_cast<int>(colors_.size()) - 1;
  }
  const std::vector<Rgb>& colors() const { return colors_; }

 private:
  std::vector<Rgb> colors_;
  std::unordered_map<std::uint32_t, int> index_;
};

// 6 x 7 x 6 levels: the first frame's fallback when the empty board has more than 255 colours.
int CubeIndex(const Rgb& c) {
  // Each channel goes to its nearest level: green 128 gives (128 * 6 + 127) / 255 = 3.
  const int r = (c[0] * 5 + 127) / 255, g = (c[1] * 6 + 127) / 255, b = (c[2] * 5 + 127) / 255;
  // Runs from 1 to 252. The loops in CubePalette have to nest the same way, red outermost and blue
  // innermost, for an index to name its own colour.
  return 1 + (r * 7 + g) * 6 + b;
}
std::vector<Rgb> CubePalette() {
  std::vector<Rgb> colors{Rgb{0, 0, 0}};
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 7; ++g)
      for (int b = 0; b < 6; ++b)
        colors.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 255 / 6),
                          static_cast<std::uint8_t>(b * 51)});
  return colors;
}

class Encoder {
 public:
  explicit Encoder(const TimeLapse& lapse)
      : lapse_(lapse), scale_(Scale(lapse.size)), side_(lapse.size * scale_), writer_(side_, side_) {}

  engine::Result<std::vector<std::uint8_t>> Run() {
    const std::size_t n = lapse_.order.size();
    // At least 1, so that the delay below does not divide by zero for a picture without tiles, and
    // no more frames than tiles: 50 tiles make 50 frames of 800 / 50 = 16 hundredths.
    const int frames = static_cast<int>(std::clamp<std::size_t>(n, 1, FRAMES));
    const int delay = std::max(2, static_cast<int>(std::lround(TimeLapse::SECONDS * 100 / frames)));
    engine::Result<void> ok = EmptyFrame(n == 0 ? HOLD_CS : delay);
    std::size_t done = 0;
    for (int f = 1; f <= frames && ok && n > 0; ++f) {
      // Rounded up, so each share has a tile and the last one ends at n: 450 tiles in 200 frames
      // end at (450 + 199) / 200 = 3, then at 5, and finally at 450.
      const std::size_t to = std::min(n, (n * static_cast<std::size_t>(f) + frames - 1) / frames);
      ok = Tiles(done, to, f == frames ? HOLD_CS : delay);
      done = to;
    }
    // After a failed frame the finish fails too, with the writer's last reason.
    return writer_.Finish();
  }

 private:
  // The whole picture, from the empty board's pixels.
  engine::Result<void> EmptyFrame(int delay) {
    const int size = lapse_.size;
    // Colours are looked up at picture size and enlarged afterwards, so the palette is asked once
    // per pixel and not once per enlarged pixel.
    std::vector<std::uint8_t> small(static_cast<std::size_t>(size) * size);
    Palette palette;
    bool cube = false;
    for (int y = 0; y < size && !cube; ++y)
      for (int x = 0; x < size && !cube; ++x) {
        auto c = Shown(&lapse_.empty[(static_cast<std::size_t>(y) * size + x) * 4]);
        const int i = c ? palette.IndexOf(*c) : TRANSPARENT;
        // The 256th distinct colour ends this scan, and the loop below then fills small again from
        // the start with cube indices.
        if (i < 0) cube = true;
        small[static_cast<std::size_t>(size - 1 - y) * size + x] = static_cast<std::uint8_t>(std::max(i, 0));
      }
    if (cube)
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          auto c = Shown(&lapse_.empty[(static_cast<std::size_t>(y) * size + x) * 4]);
          small[static_cast<std::size_t>(size - 1 - y) * size + x] =
              static_cast<std::uint8_t>(c ? CubeIndex(*c) : TRANSPARENT);
        }
    indices_.assign(static_cast<std::size_t>(side_) * side_, TRANSPARENT);
    for (int y = 0; y < side_; ++y)
      for (int x = 0; x < side_; ++x)
        indices_[static_cast<std::size_t>(y) * side_ + x] =
            small[static_cast<std::size_t>(y / scale_) * size + x / scale_];
    return writer_.AddFrame(0, 0, side_, side_, indices_.data(), cube ? CubePalette() : palette.colors(),
                            TRANSPARENT, delay);
  }

  // Tiles order[from, to) as one frame, or several (the earlier ones without delay) when they
  // bring more than 255 colours.
  engine::Result<void> Tiles(std::size_t from, std::size_t to, int delay) {
    while (from < to) {
      Palette palette;
      // The tile whose colour no longer fits opens the next piece with a fresh palette. An empty
      // palette takes at least one colour, so end moves past from in each round and the loop
      // finishes.
      std::size_t end = from;
      for (; end < to; ++end) {
        auto c = Shown(TilePixel(lapse_.order[end]));
        if (c && palette.IndexOf(*c) < 0) break;
      }
      if (auto emitted = Emit(from, end, palette, end == to ? delay : 0); !emitted) return emitted;
      from = end;
    }
    return {};
  }

  const std::uint8_t* TilePixel(std::uint32_t tile) const {
    const std::uint32_t p = lapse_.pixelOf[tile];
    return &lapse_.finished[((p >> 16) * static_cast<std::size_t>(lapse_.size) + (p & 0xffff)) * 4];
  }

  engine::Result<void> Emit(std::size_t from, std::size_t to, Palette& palette, int delay) {
    int minX = lapse_.size, minY = lapse_.size, maxX = -1, maxY = -1;
    for (std::size_t k = from; k < to; ++k) {
      const std::uint32_t p = lapse_.pixelOf[lapse_.order[k]];
      const int x = static_cast<int>(p & 0xffff), y = static_cast<int>(p >> 16);
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (maxX < 0) return {};
    // GIF rows run down from the top; the picture's run up from the bottom.
    const int left = minX * scale_, top = (lapse_.size - 1 - maxY) * scale_;
    const int w = (maxX - minX + 1) * scale_, h = (maxY - minY + 1) * scale_;
    indices_.assign(static_cast<std::size_t>(w) * h, TRANSPARENT);
    for (std::size_t k = from; k < to; ++k) {
      const std::uint32_t p = lapse_.pixelOf[lapse_.order[k]];
      const int x = static_cast<int>(p & 0xffff), y = static_cast<int>(p >> 16);
      auto c = Shown(TilePixel(lapse_.order[k]));
      // Tiles has already put these colours into the palette, so this only finds them and the -1
      // of a full palette cannot come up.
      const auto index = static_cast<std::uint8_t>(c ? palette.IndexOf(*c) : TRANSPARENT);
      // Rows count down from maxY, the top of the rectangle: with maxY 7 and scale 4, a tile at y
      // = 5 starts at row (7 - 5) * 4 = 8.
      const int bx = (x - minX) * scale_, by = (maxY - y) * scale_;
      for (int dy = 0; dy < scale_; ++dy)
        std::fill_n(&indices_[static_cast<std::size_t>(by + dy) * w + bx], scale_, index);
    }
    return writer_.AddFrame(left, top, w, h, indices_.data(), palette.colors(), TRANSPARENT, delay);
  }

  const TimeLapse& lapse_;
  // side_ is computed from scale_, and writer_ from side_. Members are initialised in the order
  // they are declared, so this order has to stay.
  int scale_, side_;
  engine::GifWriter writer_;
  std::vector<std::uint8_t> indices_;
};

}  // namespace

int Scale(int size) {
  // Division rounded up: size 100 gives (512 + 99) / 100 = 6, a side of 600, and from size 512 on
  // the factor is 1. The test for zero keeps the division valid.
  return size <= 0 ? 1 : (MIN_SIDE + size - 1) / size;
}

engine::Result<std::vector<std::uint8_t>> Encode(const TimeLapse& lapse) {
  if (lapse.size <= 0) return engine::Error("no picture");
  return Encoder(lapse).Run();
}

// Each output pixel reads the lapse pixel at x / scale, y / scale, which makes the sharp squares.
// Rows keep the order of lapse.finished, since the result is a texture and not a GIF frame.
engine::Texture Finished(const TimeLapse& lapse) {
  const int scale = Scale(lapse.size), side = lapse.size * scale;
  engine::Texture out(side, side);
  std::uint8_t* d = out.MutableData();
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      std::copy_n(&lapse.finished[(static_cast<std::size_t>(y / scale) * lapse.size + x / scale) * 4], 4,
                  d + (static_cast<std::size_t>(y) * side + x) * 4);
  return out;
}

}  // namespace game::time_lapse_gif
