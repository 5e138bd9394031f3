// Making a picture from a photo: the merge of similar colours (indexed search against the plain
// walk), the threaded resize of a photo, the gray preview of a slider step and a drag step.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/image/image_codec.h"
#include "engine/image/texture_resize.h"
#include "game/create/color_merge.h"
#include "game/create/frame_crop.h"
#include "game/create/gray_image.h"
#include "game/create/photo_fit.h"

namespace {

// 200 x 200 of far-apart colours in a cycle: no pixel's neighbours are within the limit, and each
// pixel's match lies a whole cycle (365 pixels) back, so the search runs far for every pixel.
std::vector<std::uint8_t> WorstCaseGrid() {
  std::vector<std::array<std::uint8_t, 3>> palette;
  for (int r = 0; r < 256; r += 31)
    for (int g = 0; g < 256; g += 31)
      for (int b = 0; b < 256; b += 31)
        if ((r / 31 + g / 31 + b / 31) % 2 == 0)
          palette.push_back(
              {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
  std::vector<std::uint8_t> p;
  for (int i = 0; i < 200 * 200; ++i) {
    const auto& c = palette[static_cast<std::size_t>(i) % palette.size()];
    p.insert(p.end(), {c[0], c[1], c[2], 255});
  }
  return p;
}

std::vector<std::uint8_t> PhotoGrid() {
  auto texture = engine::LoadImageFile(std::string(HUEVILLE_SOURCE_DIR) + "/assets/ui/panel_window.png");
  engine::Texture t(**texture);
  engine::ResizeNearest(t, 200, 200);
  return t.pixels();
}

template <void (*Merge)(std::span<std::uint8_t>, int)>
void Run(benchmark::State& state, const std::vector<std::uint8_t>& grid) {
  std::vector<std::uint8_t> p(grid.size());
  for (auto _ : state) {
    std::copy(grid.begin(), grid.end(), p.begin());
    Merge(p, 200);
    benchmark::DoNotOptimize(p.data());
  }
}

void BM_MergeWorstCaseIndexed(benchmark::State& state) {
  Run<game::MergeSimilarColors>(state, WorstCaseGrid());
}
void BM_MergeWorstCasePlainWalk(benchmark::State& state) {
  Run<game::MergeSimilarColorsStepByStep>(state, WorstCaseGrid());
}
void BM_MergePictureIndexed(benchmark::State& state) {
  Run<game::MergeSimilarColors>(state, PhotoGrid());
}
void BM_MergePicturePlainWalk(benchmark::State& state) {
  Run<game::MergeSimilarColorsStepByStep>(state, PhotoGrid());
}
// Uniformly random colours: a match is rarely near, and almost every colour is new to the index.
std::vector<std::uint8_t> NoiseGrid() {
  std::vector<std::uint8_t> p(200 * 200 * 4);
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < p.size(); ++i) {
    x = x * 1664525u + 1013904223u;
    p[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>(x >> 24);
  }
  return p;
}
void BM_MergeNoiseIndexed(benchmark::State& state) {
  Run<game::MergeSimilarColors>(state, NoiseGrid());
}
void BM_MergeNoisePlainWalk(benchmark::State& state) {
  Run<game::MergeSimilarColorsStepByStep>(state, NoiseGrid());
}
BENCHMARK(BM_MergeNoiseIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeNoisePlainWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeWorstCaseIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeWorstCasePlainWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergePictureIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergePicturePlainWalk)->Unit(benchmark::kMillisecond);

engine::Texture Photo(int w, int h) {
  engine::Texture t(w, h);
  std::uint8_t* p = t.MutableData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 4) {
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 3);
      p[2] = static_cast<std::uint8_t>((x ^ y) & 255);
      p[3] = 255;
    }
  return t;
}

// The photo load's resize: 4000 x 3000 to 267 x 200 (the copy of the source is not timed).
void BM_ResizePhotoThreaded(benchmark::State& state) {
  const engine::Texture photo = Photo(4000, 3000);
  for (auto _ : state) {
    state.PauseTiming();
    engine::Texture t(photo);
    state.ResumeTiming();
    engine::ResizeNearest(t, 267, 200);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_ResizePhotoThreaded)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the allocator told to keep large blocks in its heap: what is left is the resize
// itself, without handing the 48 MB of the freed source back to the system (which the first
// figure counts, since the resize frees the photo it replaces).
void BM_ResizePhotoThreadedWithoutRelease(benchmark::State& state) {
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  BM_ResizePhotoThreaded(state);
}
BENCHMARK(BM_ResizePhotoThreadedWithoutRelease)->Unit(benchmark::kMillisecond)->UseRealTime();

// A slider step: the frame copied, resized to the grid, the gray preview filled.
void BM_SliderStep(benchmark::State& state) {
  engine::Texture frame = Photo(200, 200);
  engine::Texture gray(0, 0);
  for (auto _ : state) {
    engine::Texture color(frame);
    engine::ResizeNearest(color, 66, 66);
    std::vector<std::uint8_t> colors = color.pixels();
    game::FillGrayImage(color, gray);
    benchmark::DoNotOptimize(colors.data());
  }
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A drag step: the crop of the frame from the photo, then the slider step at the finest grid.
void BM_DragStep(benchmark::State& state) {
  const engine::Texture photo = Photo(267, 200);
  const std::vector<std::uint8_t> colors = photo.pixels();
  engine::Texture gray(0, 0);
  float x = -10;
  for (auto _ : state) {
    auto frame = game::CropFrame(colors, 267, 200, {x, 0}, 1.0f);
    engine::Texture color(*frame);
    engine::ResizeNearest(color, 100, 100);
    std::vector<std::uint8_t> grid = color.pixels();
    game::FillGrayImage(color, gray);
    benchmark::DoNotOptimize(grid.data());
    x = x < -60 ? -10 : x - 1;
  }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
