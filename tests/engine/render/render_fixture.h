#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"

namespace engine::testing_render {

// A scene drawn into an offscreen software target, with one camera at the origin whose view is
// 2 x 2 world units on a 200 x 200 screen: 100 pixels per unit, world (0, 0) at pixel (100, 100).
struct RenderFixture : ::testing::Test {
  static constexpr int SIZE = 200;

  RenderFixture() {
    auto screen = std::make_unique<Screen>();
    screen->width = SIZE;
    screen->height = SIZE;
    scene.AddService(std::move(screen));
    graphics = Graphics::CreateOffscreen(SIZE, SIZE);
    GameObject& camObject = scene.CreateObject("Camera");
    camObject.transform().SetLocalPosition({0, 0, -10});
    camera = &camObject.AddComponent<Camera>();
    camera->orthographicSize = 1;
  }

  Renderer& renderer() { return Renderer::Get(scene); }

  std::shared_ptr<Texture> Frame() {
    renderer().Render(scene, *graphics);
    return graphics->ReadPixels();
  }

  // Screen pixels count from the top-left; textures from the bottom-left.
  static Color At(const Texture& image, int x, int yFromTop) {
    return image.GetPixel(x, image.height() - 1 - yFromTop);
  }

  static std::shared_ptr<Font> LoadFont(int pixelSize = 64) {
    return Font::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", pixelSize);
  }

  Scene scene;
  std::unique_ptr<Graphics> graphics;
  Camera* camera = nullptr;
};

inline bool Near(Color a, Color b, float tolerance = 2.5f / 255.0f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace engine::testing_render
