#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// One emoji in a picture: its centre (x, y) and the length of its longer side, all as fractions
// of the picture's side, y downwards. A bare code point fills the picture.
struct EmojiPlacement {
  std::uint32_t codePoint = 0;
  bool mirror = false;
  float x = 0.5f, y = 0.5f, size = 1.0f;
};

// Where something stands in its level scene: centre (x, y) and side length in world units (y up),
// drawing order (higher on top), mirrored or not.
struct ScenePlace {
  float x = 0, y = 0, size = 1;
  int order = 0;
  bool mirror = false;
};

struct PictureSpec {
  int number = 0;
  // Raised when a picture is redrawn: the game resets progress saved on an older version.
  int version = 1;
  // The note after "//": what the picture shows, which the library's search finds it by.
  std::string name;
  int grid = 0;
  int colours = 0;
  ScenePlace place;
  std::vector<EmojiPlacement> emoji;
  int line = 0;
};

// An extra scene object that belongs to element `element` and shows that element's picture again.
struct PartSpec {
  std::string name;
  int element = 0;
  ScenePlace place;
  int line = 0;
};

// A backdrop shape. rect: x0 y0 x1 y1; ellipse: cx cy rx ry; poly: x y pairs; vgrad: a rect
// with a second colour, from `color` at the top to `color2` at the bottom.
struct Shape {
  std::string kind;
  std::vector<float> values;
  Rgb color, color2;
};

struct LevelSpec {
  std::string name;
  std::vector<Shape> backdrop;
  std::vector<PictureSpec> pictures;
  std::vector<PartSpec> parts;
};

struct Manifest {
  std::vector<LevelSpec> levels;
};

// Parses the manifest text; false with "line N: reason" in `error` on the first bad line.
bool ParseManifest(const std::string& text, Manifest& out, std::string& error);

}  // namespace bake
