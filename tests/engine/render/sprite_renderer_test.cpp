#include "engine/render/sprite_renderer.h"

#include "render_fixture.h"

namespace engine::testing_render {
namespace {

using SpriteRendererTest = RenderFixture;

const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color BLACK{0, 0, 0, 1};

std::shared_ptr<Texture> Solid(int w, int h, Color c) {
  auto t = std::make_shared<Texture>(w, h);
  t->Fill(c);
  return t;
}

// Left half red, right half blue.
std::shared_ptr<Texture> RedBlue() {
  auto t = std::make_shared<Texture>(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) t->SetPixel(x, y, x < 10 ? RED : BLUE);
  return t;
}

TEST_F(SpriteRendererTest, SpriteCoversThePixelsItsSizePivotAndPositionPredict) {
  // 50 px at 100 px per unit is 0.5 units; at 100 screen pixels per unit, 50 screen pixels.
  GameObject& o = scene.CreateObject("Sprite");
  o.transform().SetLocalPosition({0.5f, 0, 0});
  auto& sprite = o.AddComponent<SpriteRenderer>();
  sprite.sprite = Sprite::FromTexture(Solid(50, 50, RED));
  auto image = Frame();
  // Centred on world (0.5, 0) = pixel (150, 100): x 125..175, y 75..125.
  EXPECT_TRUE(Near(At(*image, 150, 100), RED));
  EXPECT_TRUE(Near(At(*image, 126, 76), RED));
  EXPECT_TRUE(Near(At(*image, 173, 123), RED));
  EXPECT_TRUE(Near(At(*image, 122, 100), BLACK));
  EXPECT_TRUE(Near(At(*image, 178, 100), BLACK));
  EXPECT_TRUE(Near(At(*image, 150, 72), BLACK));
  EXPECT_TRUE(Near(At(*image, 150, 128), BLACK));

  // Pivot at the bottom-left and scale 2: from world (0.5, 0) up and right by 1 unit.
  sprite.sprite.pivot = {0, 0};
  o.transform().SetLocalScale({2, 2, 1});
  image = Frame();
  EXPECT_TRUE(Near(At(*image, 152, 98), RED));
  EXPECT_TRUE(Near(At(*image, 198, 2), RED));
  EXPECT_TRUE(Near(At(*image, 147, 50), BLACK));
  EXPECT_TRUE(Near(At(*image, 175, 103), BLACK));
}

TEST_F(SpriteRendererTest, FlipsRotationTintAndSubRectangle) {
  GameObject& o = scene.CreateObject("Sprite");
  auto& sprite = o.AddComponent<SpriteRenderer>();
  sprite.sprite = Sprite::FromTexture(RedBlue(), {0.5f, 0.5f}, 10);  // 2 x 2 units: the whole view
  auto image = Frame();
  EXPECT_TRUE(Near(At(*image, 50, 100), RED));
  EXPECT_TRUE(Near(At(*image, 150, 100), BLUE));

  sprite.flipX = true;
  image = Frame();
  EXPECT_TRUE(Near(At(*image, 50, 100), BLUE));
  EXPECT_TRUE(Near(At(*image, 150, 100), RED));

  // A quarter turn counter-clockwise takes the left (red) half to the bottom of the screen.
  sprite.flipX = false;
  o.transform().SetLocalRotation(90);
  image = Frame();
  EXPECT_TRUE(Near(At(*image, 100, 150), RED));
  EXPECT_TRUE(Near(At(*image, 100, 50), BLUE));

  // Only the right (blue) half of the texture, faded to half over black.
  o.transform().SetLocalRotation(0);
  sprite.sprite.rect = {10, 0, 10, 20};
  sprite.SetAlpha(0.5f);
  image = Frame();
  Color c = At(*image, 100, 100);
  EXPECT_NEAR(c.b, 0.5f, 0.02f);
  EXPECT_NEAR(c.r, 0.0f, 0.02f);
  EXPECT_TRUE(Near(At(*image, 40, 100), BLACK));  // 1 x 2 units wide: x 50..150
}

TEST_F(SpriteRendererTest, ATextureChangeIsUploadedAgain) {
  auto texture = Solid(10, 10, RED);
  auto& sprite = scene.CreateObject("Sprite").AddComponent<SpriteRenderer>();
  sprite.sprite = Sprite::FromTexture(texture, {0.5f, 0.5f}, 5);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), RED));
  texture->Fill(BLUE);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), BLUE));
}

}  // namespace
}  // namespace engine::testing_render
