#include "engine/render/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/sdl_graphics.h"
#include "render_fixture.h"

namespace engine::testing_render {
namespace {

const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color BLACK{0, 0, 0, 1};

void Fill(Graphics& g, Rect r, Color c, const std::shared_ptr<Texture>& texture = nullptr) {
  const Vertex v[4] = {Vertex::Make({r.x, r.y}, c, {0, 0}), Vertex::Make({r.xMax(), r.y}, c, {1, 0}),
                       Vertex::Make({r.xMax(), r.yMax()}, c, {1, 1}),
                       Vertex::Make({r.x, r.yMax()}, c, {0, 1})};
  const int i[6] = {0, 1, 2, 0, 2, 3};
  g.DrawGeometry(texture, v, 4, i, 6);
}

int CountLit(const Texture& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.GetPixel(x, y).r > 0.5f;
  return n;
}

TEST(GraphicsTest, ReadPixelsPutsTheTopOfTheScreenAtTheTopOfTheTexture) {
  auto g = Graphics::CreateOffscreen(40, 30);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->outputSize(), (Vec2{40, 30}));
  g->Clear(BLACK);
  Fill(*g, {0, 0, 40, 10}, RED);  // the top ten rows of the screen
  auto image = g->ReadPixels();
  ASSERT_EQ(image->width(), 40);
  ASSERT_EQ(image->height(), 30);
  EXPECT_TRUE(Near(image->GetPixel(5, 29), RED));  // texture rows count from the bottom
  EXPECT_TRUE(Near(image->GetPixel(5, 0), BLACK));
  EXPECT_EQ(Graphics::CreateOffscreen(0, 10), nullptr);
}

// Quads that share edges tile the plane: each pixel whose centre lies inside one of them is lit
// once, whatever fraction of a pixel their edges fall on (the board's tiles are rarely whole
// pixels wide). Both SDL paths are probed: one colour per quad (drawn as a rectangle) and a colour
// that varies across the quad (drawn as triangles).
TEST(GraphicsTest, QuadsSharingEdgesLeaveNoGapBetweenThem) {
  struct Case {
    float side, offset;
  };
  for (const Case c :
       {Case{10.5f, 0}, Case{14.4f, 0.3f}, Case{27.43f, 3.7f}, Case{43.2f, 0.5f}, Case{3.3f, 0.25f}}) {
    for (const bool varied : {false, true}) {
      constexpr int N = 6;
      const int size = static_cast<int>(c.offset + c.side * N) + 2;
      auto g = Graphics::CreateOffscreen(size, size);
      g->Clear(BLACK);
      std::vector<Vertex> v;
      std::vector<int> idx;
      for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
          const float x0 = c.offset + c.side * i, x1 = c.offset + c.side * (i + 1);
          const float y0 = c.offset + c.side * j, y1 = c.offset + c.side * (j + 1);
          const int b = static_cast<int>(v.size());
          v.push_back(Vertex::Make({x0, y1}, varied ? Color{0.9f, 0, 0, 1} : RED));
          v.push_back(Vertex::Make({x0, y0}, RED));
          v.push_back(Vertex::Make({x1, y0}, RED));
          v.push_back(Vertex::Make({x1, y1}, RED));
          for (int k : {b, b + 3, b + 1, b + 3, b + 2, b + 1}) idx.push_back(k);
        }
      g->DrawGeometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                      static_cast<int>(idx.size()));
      auto image = g->ReadPixels();
      // The pixels whose centres lie inside the whole tiled square.
      const int first = static_cast<int>(std::ceil(c.offset - 0.5f));
      const int last = static_cast<int>(std::ceil(c.offset + c.side * N - 0.5f)) - 1;
      int gaps = 0;
      for (int y = first; y <= last; ++y)
        for (int x = first; x <= last; ++x) gaps += image->GetPixel(x, size - 1 - y).r < 0.5f;
      EXPECT_EQ(gaps, 0) << "side " << c.side << " offset " << c.offset
                         << (varied ? " triangles" : " rectangles");
      EXPECT_EQ(CountLit(*image), (last - first + 1) * (last - first + 1)) << "side " << c.side;
    }
  }
}

TEST(GraphicsTest, NestedClipsIntersectAndPopRestores) {
  auto g = Graphics::CreateOffscreen(100, 100);
  g->Clear(BLACK);
  g->PushClip({0, 0, 60, 60});
  g->PushClip({40, 40, 60, 60});
  Fill(*g, {0, 0, 100, 100}, RED);
  EXPECT_EQ(CountLit(*g->ReadPixels()), 20 * 20);

  g->PopClip();
  g->Clear(BLACK);
  Fill(*g, {0, 0, 100, 100}, RED);
  EXPECT_EQ(CountLit(*g->ReadPixels()), 60 * 60);

  // Disjoint clips leave nothing to draw in (SDL itself would read an empty clip as none).
  g->PushClip({80, 80, 10, 10});
  g->Clear(BLACK);
  Fill(*g, {0, 0, 100, 100}, RED);
  EXPECT_EQ(CountLit(*g->ReadPixels()), 0);
  g->PopClip();
  g->PopClip();
  g->PopClip();  // unbalanced: logged and ignored
  g->Clear(BLACK);
  Fill(*g, {0, 0, 100, 100}, RED);
  EXPECT_EQ(CountLit(*g->ReadPixels()), 100 * 100);
}

// Blended geometry whose every vertex has alpha 0 is skipped (it would leave every pixel as it
// was), plain or textured. A read keeps what it read after the next one.
TEST(GraphicsTest, FullyTransparentGeometryLeavesThePixelsAsTheyWere) {
  auto g = Graphics::CreateOffscreen(20, 20);
  ASSERT_TRUE(g);
  auto texture = std::make_shared<Texture>(2, 2);
  texture->Fill(BLUE);
  g->Clear(BLACK);
  Fill(*g, {0, 0, 20, 20}, RED);
  Fill(*g, {0, 0, 20, 20}, Color{0, 0, 1, 0});
  Fill(*g, {0, 0, 20, 20}, Color{1, 1, 1, 0}, texture);
  auto first = g->ReadPixels();
  EXPECT_TRUE(Near(first->GetPixel(10, 10), RED));

  Fill(*g, {0, 0, 20, 20}, Color{1, 1, 1, 0.5f}, texture);
  auto second = g->ReadPixels();
  EXPECT_TRUE(Near(second->GetPixel(10, 10), Color{0.5f, 0, 0.5f, 1}));
  EXPECT_TRUE(Near(first->GetPixel(10, 10), RED));
}

TEST(GraphicsTest, TextureUploadsFollowVersionsAndAreFreedWithTheirTexture) {
  auto owned = Graphics::CreateOffscreen(20, 20);
  auto& g = static_cast<SdlGraphics&>(*owned);
  auto texture = std::make_shared<Texture>(2, 2);
  texture->Fill(RED);
  g.Clear(BLACK);
  Fill(g, {0, 0, 20, 20}, Color::White(), texture);
  EXPECT_TRUE(Near(g.ReadPixels()->GetPixel(10, 10), RED));
  EXPECT_EQ(g.textures().size(), 1u);

  texture->Fill(BLUE);
  Fill(g, {0, 0, 20, 20}, Color::White(), texture);
  EXPECT_TRUE(Near(g.ReadPixels()->GetPixel(10, 10), BLUE));
  EXPECT_EQ(g.textures().size(), 1u);

  // The texture goes away: its upload goes at the next frame.
  texture.reset();
  g.Clear(BLACK);
  EXPECT_EQ(g.textures().size(), 0u);

  // Through a bare pointer the upload is kept from frame to frame while the texture lives...
  auto kept = std::make_shared<Texture>(2, 2);
  kept->Fill(RED);
  g.Clear(BLACK);
  g.DrawGeometry(kept.get(), nullptr, 0, nullptr, 0);
  Fill(g, {0, 0, 20, 20}, Color::White(), kept);
  g.Clear(BLACK);
  EXPECT_EQ(g.textures().size(), 1u);

  // ...and a new texture at a recycled address is uploaded afresh, never shown as the old one.
  alignas(Texture) std::byte storage[sizeof(Texture)];
  Texture* first = std::construct_at(reinterpret_cast<Texture*>(storage), 2, 2);
  first->Fill(RED);
  const Vertex v[3] = {Vertex::Make({0, 0}, Color::White(), {0, 0}),
                       Vertex::Make({40, 0}, Color::White(), {1, 0}),
                       Vertex::Make({0, 40}, Color::White(), {0, 1})};
  g.DrawGeometry(first, v, 3, nullptr, 0);
  EXPECT_TRUE(Near(g.ReadPixels()->GetPixel(2, 17), RED));
  std::destroy_at(first);
  Texture* second = std::construct_at(reinterpret_cast<Texture*>(storage), 2, 2);  // same size and version
  second->Fill(BLUE);
  ASSERT_EQ(second, first);
  g.DrawGeometry(second, v, 3, nullptr, 0);
  EXPECT_TRUE(Near(g.ReadPixels()->GetPixel(2, 17), BLUE));
  std::destroy_at(second);
}

}  // namespace
}  // namespace engine::testing_render
