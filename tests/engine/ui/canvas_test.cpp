#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Forwards to an offscreen target and counts the geometry calls.
class CountingGraphics : public Graphics {
 public:
  explicit CountingGraphics(std::unique_ptr<Graphics> inner) : inner_(std::move(inner)) {}
  Vec2 outputSize() const override { return inner_->outputSize(); }
  void Clear(Color c) override { inner_->Clear(c); }
  void DrawGeometry(const Texture* t, const Vertex* v, int vc, const int* i, int ic) override {
    ++calls;
    inner_->DrawGeometry(t, v, vc, i, ic);
  }
  void DrawGeometry(const std::shared_ptr<Texture>& t, const Vertex* v, int vc, const int* i,
                    int ic) override {
    ++calls;
    inner_->DrawGeometry(t, v, vc, i, ic);
  }
  void PushClip(Rect r) override { inner_->PushClip(r); }
  void PopClip() override { inner_->PopClip(); }
  void Present() override { inner_->Present(); }
  std::shared_ptr<Texture> ReadPixels() override { return inner_->ReadPixels(); }
  SDL_Renderer* sdlRenderer() const override { return inner_->sdlRenderer(); }
  int calls = 0;

 private:
  std::unique_ptr<Graphics> inner_;
};

constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color BLACK{0, 0, 0, 1};

bool Near(Color a, Color b, float tolerance = 3.0f / 255.0f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// A 360 x 640 screen: the canvas is 720 x 1280 units, two units per pixel.
struct CanvasDrawTest : UiFixture {
  CanvasDrawTest() : UiFixture(360, 640) {
    graphics = std::make_unique<CountingGraphics>(Graphics::CreateOffscreen(360, 640));
  }
  std::shared_ptr<Texture> Draw() {
    Frame();
    graphics->calls = 0;
    Renderer::Get(scene).Render(scene, *graphics);
    return graphics->ReadPixels();
  }
  static Color At(const Texture& image, int x, int yFromTop) {
    return image.GetPixel(x, image.height() - 1 - yFromTop);
  }
  // An image with its bottom-left corner at (x, y) units from the canvas's bottom-left.
  Image& Box(const std::string& name, Rect units, Color color, GameObject* parent = nullptr) {
    RectTransform& rt =
        Ui(name, parent, {0, 0}, {0, 0}, {0, 0}, {units.x, units.y}, {units.width, units.height});
    Image& image = rt.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
  }
  std::unique_ptr<CountingGraphics> graphics;
};

TEST_F(CanvasDrawTest, ImagesDrawInHierarchyOrderClippedByMasksAndFadedByGroups) {
  Image& back = Box("Back", {0, 0, 400, 400}, RED);
  Box("Front", {100, 100, 100, 100}, BLUE);
  back.gameObject().AddComponent<Mask>();
  Box("Spill", {300, 0, 400, 100}, BLUE, &back.gameObject());  // half of it outside the mask
  auto image = Draw();
  EXPECT_TRUE(Near(At(*image, 25, 640 - 25), RED));
  EXPECT_TRUE(Near(At(*image, 75, 640 - 75), BLUE));    // the later sibling on top
  EXPECT_TRUE(Near(At(*image, 175, 640 - 25), BLUE));   // the masked child inside the mask
  EXPECT_TRUE(Near(At(*image, 225, 640 - 25), BLACK));  // and clipped outside it
  EXPECT_TRUE(Near(At(*image, 250, 100), BLACK));

  auto& group = back.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  image = Draw();
  EXPECT_TRUE(Near(At(*image, 25, 640 - 25), Color{0.5f, 0, 0, 1}, 0.02f));
}

TEST_F(CanvasDrawTest, ConsecutiveQuadsOfOneTextureShareADrawCall) {
  for (int i = 0; i < 10; ++i)
    Box("Plain" + std::to_string(i), {static_cast<float>(i) * 40, 0, 30, 30}, BLUE);
  Draw();
  EXPECT_EQ(graphics->calls, 1);

  auto texture = std::make_shared<Texture>(4, 4);
  texture->Fill(RED);
  Box("Textured", {0, 500, 50, 50}, Color::White()).sprite = Sprite::FromTexture(texture);
  Box("Plain again", {100, 500, 50, 50}, BLUE);
  Draw();
  EXPECT_EQ(graphics->calls, 3);
}

TEST_F(CanvasDrawTest, FilledImagesShowTheirFraction) {
  Image& bar = Box("Bar", {0, 0, 400, 100}, RED);
  bar.type = Image::Type::Filled;
  bar.fillAmount = 0.25f;
  Image& dial = Box("Dial", {0, 400, 400, 400}, BLUE);
  dial.type = Image::Type::Filled;
  dial.fillMethod = Image::FillMethod::Radial360;
  dial.fillOrigin = Image::FillOrigin::Top;
  dial.fillAmount = 0.25f;  // clockwise from twelve o'clock to three: the top-right quarter
  auto image = Draw();
  EXPECT_TRUE(Near(At(*image, 40, 615), RED));
  EXPECT_TRUE(Near(At(*image, 60, 615), BLACK));
  // Dial: 200 x 200 pixels from (0, 240) to (200, 440) on screen, centre (100, 340).
  EXPECT_TRUE(Near(At(*image, 150, 290), BLUE));
  EXPECT_TRUE(Near(At(*image, 50, 290), BLACK));
  EXPECT_TRUE(Near(At(*image, 150, 390), BLACK));
  EXPECT_TRUE(Near(At(*image, 50, 390), BLACK));
  dial.fillAmount = 0.75f;
  image = Draw();
  EXPECT_TRUE(Near(At(*image, 50, 390), BLUE));
  EXPECT_TRUE(Near(At(*image, 50, 290), BLACK));
}

TEST_F(CanvasDrawTest, NineSliceKeepsItsBordersWhenStretched) {
  // 8 x 8 pixels: a red ring 2 pixels wide around a blue middle; borders 2 pixels each.
  auto texture = std::make_shared<Texture>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, (x < 2 || y < 2 || x > 5 || y > 5) ? RED : BLUE);
  Sprite sprite = Sprite::FromTexture(texture);
  sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = 2;
  sprite.pixelsPerUnit = 10;  // one sprite pixel is 10 units: borders of 20 units, 10 screen pixels
  Image& panel = Box("Panel", {0, 0, 400, 200}, Color::White());
  panel.sprite = sprite;
  panel.type = Image::Type::Sliced;
  auto image = Draw();
  EXPECT_TRUE(Near(At(*image, 5, 590), RED));
  EXPECT_TRUE(Near(At(*image, 15, 590), BLUE));
  EXPECT_TRUE(Near(At(*image, 100, 635), RED));
  EXPECT_TRUE(Near(At(*image, 195, 590), RED));
  EXPECT_TRUE(Near(At(*image, 100, 590), BLUE));
}

TEST_F(CanvasDrawTest, TextWrapsAlignsAndFitsWithTheFontAtlas) {
  auto font = Font::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", 48);
  ASSERT_TRUE(font);
  RectTransform& rt = Ui("Label", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 400});
  Text& text = rt.gameObject().AddComponent<Text>();
  text.font = font;
  text.fontSize = 60;
  text.color = Color::White();
  text.text = "Done 3 / Left 7 and some more words to wrap";
  EXPECT_GT(text.lines().size(), 1u);
  for (const FittedLine& line : text.lines())
    EXPECT_LE(font->MeasureWidth(line.text, 60.0f / 48), 600.01f) << line.text;

  // One line, right-aligned in the lower right: ink on the right, none on the left.
  text.text = "Done";
  text.alignment = TextAnchor::LowerRight;
  auto image = Draw();
  int right = 0, left = 0;
  for (int y = 440; y < 640; ++y) {
    for (int x = 0; x < 100; ++x) left += At(*image, x, y).r > 0.5f;
    for (int x = 200; x < 300; ++x) right += At(*image, x, y).r > 0.5f;
  }
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 50);

  // Too large for the box: the paragraph shrinks, wrapped, to the largest size that fits.
  text.text = "A rather long sentence for a small box";
  text.fontSize = 200;
  text.minFontScale = 0.05f;
  float size = text.usedFontSize();
  EXPECT_LT(size, 200);
  EXPECT_GE(size, 10);
  EXPECT_TRUE(text.fits());
  EXPECT_LE(static_cast<float>(text.lines().size()) * font->lineHeight() * size / 48, 400.01f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Markup in a rich label: a red run in the second line of a white label draws red there and
// white elsewhere; the tags themselves take no room.
TEST_F(CanvasDrawTest, RichTextColoursItsRuns) {
  auto font = Font::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", 48);
  ASSERT_TRUE(font);
  RectTransform& rt = Ui("Label", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 400});
  Text& text = rt.gameObject().AddComponent<Text>();
  text.font = font;
  text.fontSize = 80;
  text.color = Color::White();
  text.richText = true;
  text.text = "HHHH\n<color=red>HHHH</color>";
  ASSERT_EQ(text.lines().size(), 2u);
  EXPECT_EQ(text.lines()[0].text, "HHHH");
  EXPECT_EQ(text.lines()[1].text, "HHHH");
  EXPECT_TRUE(Near(text.ColorAt(1, 0), RED));
  EXPECT_TRUE(Near(text.ColorAt(0, 0), Color::White()));

  auto image = Draw();
  // Rows of the first line (top of the box) and of the second, counted by colour.
  auto count = [&](int y0, int y1, Color c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 300; ++x) n += Near(At(*image, x, y), c, 0.1f);
    return n;
  };
  const float lineHeight = font->lineHeight() * 80 / 48 / 2;  // in pixels
  const int top = 640 - 200;
  const int split = top + static_cast<int>(lineHeight);
  EXPECT_GT(count(top, split, Color::White()), 50);
  EXPECT_EQ(count(top, split, RED), 0);
  EXPECT_GT(count(split, split + static_cast<int>(lineHeight), RED), 50);
  EXPECT_EQ(count(split, split + static_cast<int>(lineHeight), Color::White()), 0);
}

TEST(TextMarkupTest, ColorTagsBecomeRuns) {
  struct Case {
    const char* markup;
    const char* shown;
    std::vector<Text::ColorRun> runs;
  };
  const Color red = Color::FromBytes(255, 0, 0), blue = Color::FromBytes(0, 0, 255);
  const Case cases[] = {
      {"plain", "plain", {}},
      {"\n<color=red>x</color>", "\nx", {{1, 1, red}}},
      {"a<color=#0000FF>b<color=red>c</color>d</color>e", "abcde", {{1, 1, blue}, {2, 1, red}, {3, 1, blue}}},
      // Not markup: kept as text.
      {"<b>x</b> <color=nope>y", "<b>x</b> <color=nope>y", {}},
      {"</color>z", "</color>z", {}},
      // An unclosed run reaches the end.
      {"<color=red>open", "open", {{0, 4, red}}},
  };
  for (const Case& c : cases) {
    std::vector<Text::ColorRun> runs;
    EXPECT_EQ(Text::StripColorTags(c.markup, runs), c.shown) << c.markup;
    EXPECT_EQ(runs, c.runs) << c.markup;
  }
}

}  // namespace
}  // namespace engine
