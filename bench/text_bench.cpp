// Laying out interface texts with shaping and the Unicode line breaking rules: a label fitted to
// its box (shrink to the floor, then wrap) in English, Russian and Japanese, each time with text the
// font has not shaped yet (as at a change of language) and again with text it has (every later
// layout of the same label), plus a line of text shaped from scratch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/ui/text_fit.h"

namespace {

using namespace engine;

const std::string FONTS = std::string(HUEVILLE_BINARY_DIR) + "/generated/fonts/";

std::shared_ptr<Font> GameFont() {
  static std::shared_ptr<Font> font =
      Font::Load({{std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", 0, {}},
                  {FONTS + "NotoSans-Bold-Subset.ttf", 0, {"ru"}},
                  {FONTS + "NotoSansCJKjp-Bold-Subset.otf", 0, {"ja"}}},
                 64);
  return font;
}

struct Sample {
  const char* language;
  const char* text;
};
constexpr Sample SAMPLES[] = {
    {"en", "Every finished picture restores a piece of the map: six places to renovate."},
    {"ru", "Каждая готовая картинка восстанавливает часть карты: шесть мест ждут ремонта."},
    {"ja", "ぬり終えた絵ごとにマップが少しずつ元通りに。リフォームする場所は6か所！"},
};

// A paragraph fitted into a 460 x 130 box at 36 units, as the interstitial's line is.
void BM_FitParagraph(benchmark::State& state) {
  const Sample& s = SAMPLES[state.range(0)];
  const bool fresh = state.range(1) != 0;
  auto font = GameFont();
  font->SetLanguage(s.language);
  std::uint64_t n = 0;
  for (auto _ : state) {
    // A number the text has not had before makes every line new to the font's cache.
    const std::string text = fresh ? std::string(s.text) + " " + std::to_string(n++) : std::string(s.text);
    TextFit fit =
        FitText(*font, text, {460, 130}, 36, 36 * TEXT_FIT_FLOOR, TextFlow::WrapThenShrink, s.language);
    benchmark::DoNotOptimize(fit);
  }
  state.SetLabel(std::string(s.language) + (fresh ? ", new text" : ", laid out before"));
}
BENCHMARK(BM_FitParagraph)->ArgsProduct({{0, 1, 2}, {0, 1}});

// One line shaped from nothing: the font's cost per new text.
void BM_MeasureNewLine(benchmark::State& state) {
  const Sample& s = SAMPLES[state.range(0)];
  auto font = GameFont();
  font->SetLanguage(s.language);
  std::uint64_t n = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(font->MeasureWidth(std::string(s.text) + std::to_string(n++), 1));
  state.SetLabel(s.language);
}
BENCHMARK(BM_MeasureNewLine)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
