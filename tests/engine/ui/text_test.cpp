// Labels in every language: translated from the scene's catalogue, wrapped at the places the
// Unicode rules allow, shaped from several faces.

#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/translator.h"
#include "engine/render/font.h"
#include "engine/render/line_breaks.h"
#include "engine/render/shaped_font.h"
#include "engine/ui/text_settings.h"
#include "ui_fixture.h"

namespace engine {
namespace {

const std::string FONTS = std::string(HUEVILLE_BINARY_DIR) + "/generated/fonts/";
const std::string QUICKSAND = std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf";

std::shared_ptr<Font> GameFont() {
  return Font::Load({{QUICKSAND, 0, {}},
                     {FONTS + "NotoSans-Bold-Subset.ttf", 0, {"ru"}},
                     {FONTS + "NotoSansCJKjp-Bold-Subset.otf", 0, {"ja"}},
                     {FONTS + "NotoSansCJKsc-Bold-Subset.otf", 0, {"zh"}}},
                    48);
}

struct TextTest : UiFixture {
  TextTest() : UiFixture(720, 1280) {}
  Text& Label(Vec2 size, float fontSize, bool wrap = false) {
    RectTransform& rt = Ui("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    Text& text = rt.gameObject().AddComponent<Text>();
    text.font = font;
    text.fontSize = fontSize;
    text.wrap = wrap;
    return text;
  }
  float Widest(Text& t) {
    float w = 0;
    for (const FittedLine& line : t.lines())
      w = std::max(w,
                   font->MeasureWidth(line.text, t.usedFontSize() / static_cast<float>(font->pixelSize())));
    return w;
  }
  std::shared_ptr<Font> font = GameFont();
};

TEST_F(TextTest, JapaneseAndChineseBreakBetweenCharactersButNotBeforeClosingPunctuation) {
  const std::string ja = "ぬり終えた絵ごとにマップが少しずつ元通りに。リフォームする場所は6か所！";
  const std::vector<std::size_t> breaks = LineBreakOpportunities(ja, "ja");
  EXPECT_GT(breaks.size(), 15u);
  const std::size_t stop = ja.find("。");
  for (std::size_t b : breaks) EXPECT_NE(b, stop) << "a line may not begin with 。";
  // English breaks only after spaces.
  for (std::size_t b : LineBreakOpportunities("Tap a tile", "en")) EXPECT_EQ("Tap a tile"[b - 1], ' ');

  Text& text = Label({300, 200}, 40, true);
  text.text = ja;
  ASSERT_GT(text.lines().size(), 1u);
  for (const FittedLine& line : text.lines()) EXPECT_FALSE(line.text.starts_with("。")) << line.text;
  EXPECT_LE(Widest(text), 300.01f);
}

TEST_F(TextTest, AMessageFollowsTheLanguageAndTheTextSize) {
  Translator& translator = Translator::Of(scene);
  translator.SetFolder(std::string(HUEVILLE_BINARY_DIR) + "/generated/locale");
  Text& text = Label({600, 100}, 40);
  text.message = Msg("Play");
  EXPECT_EQ(text.shownText(), "Play");
  ASSERT_TRUE(translator.SetLanguage("ru"));
  EXPECT_EQ(text.shownText(), "Играть");
  ASSERT_TRUE(translator.SetLanguage("ja"));
  EXPECT_EQ(text.shownText(), "プレイ");
  // Plain text stays as it is.
  Text& number = Label({600, 100}, 40);
  number.text = "100";
  EXPECT_EQ(number.shownText(), "100");
  TextSettings::Of(scene).SetScale(1.25f);
  EXPECT_EQ(number.usedFontSize(), 50);
  TextSettings::Of(scene).SetScale(9);
  EXPECT_EQ(TextSettings::Of(scene).scale(), TextSettings::MAX_SCALE);
}

TEST(ShapedFontTest, EachScriptComesFromTheFaceThatHasItAndTheLanguagePicksAmongCjkFaces) {
  auto loaded = GameFont();
  auto* font = dynamic_cast<ShapedFont*>(loaded.get());
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->faceCount(), 4u);
  EXPECT_TRUE(font->Provides(U'\u0418'));   // И from Noto Sans
  EXPECT_TRUE(font->Provides(U'\u7D75'));   // 絵 from a CJK face
  EXPECT_FALSE(font->Provides(U'\u05D0'));  // no Hebrew: a box
  // Kerning: "AV" sits tighter than its two letters apart.
  EXPECT_LT(font->MeasureWidth("AV", 1), font->MeasureWidth("A", 1) + font->MeasureWidth("V", 1));
  // The same Han character is drawn from the Japanese face for "ja" and the Chinese one for "zh":
  // both are laid out, so both glyphs are in the atlas.
  std::vector<Vertex> v;
  std::vector<int> i;
  font->SetLanguage("ja");
  font->AppendLine("\xE7\x94\xBB", {0, 0}, 1, Color::White(), v, i);  // 画, in both faces
  const std::size_t afterJapanese = font->glyphCount();
  font->SetLanguage("zh_CN");
  font->AppendLine("\xE7\x94\xBB", {0, 0}, 1, Color::White(), v, i);
  EXPECT_EQ(font->glyphCount(), afterJapanese + 1);
  // A tile number keeps the first face whatever the language.
  font->SetLanguage("ru");
  const std::size_t before = font->glyphCount();
  font->AppendLine("7", {0, 0}, 1, Color::White(), v, i);
  font->SetLanguage("");
  font->AppendLine("7", {0, 0}, 1, Color::White(), v, i);
  EXPECT_EQ(font->glyphCount(), before + 1);
}

}  // namespace
}  // namespace engine
