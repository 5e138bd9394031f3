/*
 * Draws a level's backdrop from its shapes and writes scene.json, backdrop.png and the previews
 * from one LevelSpec. Pictures and parts are first gathered into one list, which feeds the JSON
 * and then, sorted by order, the preview. World y points up while pixel rows go down, so each
 * conversion measures rows from World::MAX_Y. Outputs are written one after another, and a failure
 * to write one of the first three returns at once with the reason in `error`, leaving the earlier
 * files in place.
 */
#include "level_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/files/atomic_file.h"
#include "raster.h"
#include "tiny_font.h"

namespace bake {
namespace {

// The world is 10 x 16 units, so the backdrop is 500 x 800 pixels here and the preview below 640 x
// 1024. This scale is also written to scene.json and has to match the image.
constexpr int BACKDROP_PPU = 50;
constexpr int PREVIEW_PPU = 64;

std::string Hex(const Rgb& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// Even-odd test: counts the edges crossed by a ray going right from the point, and an odd count is
// inside. In the square 0,0 2,0 2,2 0,2 the point (1, 1) crosses only the edge at x = 2. A
// horizontal edge fails the first condition, so the division never sees yj equal to yi.
bool InPolygon(const std::vector<float>& v, float x, float y) {
  bool inside = false;
  std::size_t n = v.size() / 2;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    float xi = v[2 * i], yi = v[2 * i + 1], xj = v[2 * j], yj = v[2 * j + 1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Coverage of a shape at a world point; vgrad also yields its blend towards color2.
bool Covers(const Shape& s, float x, float y, float& gradient) {
  // The meaning of the values depends on the kind: two opposite corners in either order for rect
  // and vgrad, centre and radii for ellipse, x y pairs for the rest.
  const auto& v = s.values;
  gradient = 0;
  if (s.kind == "rect" || s.kind == "vgrad") {
    float x0 = std::min(v[0], v[2]), x1 = std::max(v[0], v[2]), y0 = std::min(v[1], v[3]),
          y1 = std::max(v[1], v[3]);
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // 0 at the top edge and 1 at the bottom: between y 0 and 16, a point at y 12 gives 0.25. The
    // lower limit keeps a shape without height from dividing by zero.
    if (s.kind == "vgrad") gradient = (y1 - y) / std::max(1e-6f, y1 - y0);
    return true;
  }
  if (s.kind == "ellipse") {
    float dx = (x - v[0]) / v[2], dy = (y - v[1]) / v[3];
    return dx * dx + dy * dy <= 1;
  }
  // Every other kind is taken as a polygon.
  return InPolygon(v, x, y);
}

// Needs at least one x y pair. An ellipse is handled apart because its last two values are radii,
// not a point.
void ShapeBounds(const Shape& s, float& x0, float& y0, float& x1, float& y1) {
  const auto& v = s.values;
  if (s.kind == "ellipse") {
    x0 = v[0] - v[2];
    x1 = v[0] + v[2];
    y0 = v[1] - v[3];
    y1 = v[1] + v[3];
    return;
  }
  x0 = x1 = v[0];
  y0 = y1 = v[1];
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
    x0 = std::min(x0, v[i]);
    x1 = std::max(x1, v[i]);
    y0 = std::min(y0, v[i + 1]);
    y1 = std::max(y1, v[i + 1]);
  }
}

// Draws the backdrop shapes in manifest order at `ppu`, 3 x 3 samples per pixel for soft edges.
Canvas RenderBackdrop(const LevelSpec& level, int ppu) {
  int w = static_cast<int>((World::MAX_X - World::MIN_X) * static_cast<float>(ppu));
  int h = static_cast<int>((World::MAX_Y - World::MIN_Y) * static_cast<float>(ppu));
  Canvas canvas(w, h, 0x000000);
  for (const Shape& s : level.backdrop) {
    // Only the pixels of the shape's bounding box can be touched.
    float bx0, by0, bx1, by1;
    ShapeBounds(s, bx0, by0, bx1, by1);
    // Rounded outwards and clamped to the canvas, so a shape may reach beyond the world. The top
    // of the shape (by1) gives the first row, as rows count downwards.
    int px0 = std::max(0, static_cast<int>(std::floor((bx0 - World::MIN_X) * static_cast<float>(ppu))));
    int px1 = std::min(w, static_cast<int>(std::ceil((bx1 - World::MIN_X) * static_cast<float>(ppu))) + 1);
    int py0 = std::max(0, static_cast<int>(std::floor((World::MAX_Y - by1) * static_cast<float>(ppu))));
    int py1 = std::min(h, static_cast<int>(std::ceil((World::MAX_Y - by0) * static_cast<float>(ppu))) + 1);
    for (int py = py0; py < py1; ++py) {
      for (int px = px0; px < px1; ++px) {
        int hits = 0;
        float grad = 0;
        for (int sy = 0; sy < 3; ++sy) {
          for (int sx = 0; sx < 3; ++sx) {
            // Samples sit at 1/6, 3/6 and 5/6 of the pixel, evenly spread and never on its border.
            float wx = World::MIN_X + (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 3) /
                                          static_cast<float>(ppu);
            float wy = World::MAX_Y - (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 3) /
                                          static_cast<float>(ppu);
            float g = 0;
            if (Covers(s, wx, wy, g)) {
              ++hits;
              grad += g;
            }
          }
        }
        // Also guards the division by hits that follows.
        if (hits == 0) continue;
        // The average is over the covered samples only; how much of the pixel is covered goes into
        // the alpha instead, so a soft edge doesn't shift the gradient.
        grad /= static_cast<float>(hits);
        // Adding 0.5 rounds to the nearest value: 100 to 200 at 0.25 gives 125. For kinds other
        // than vgrad grad stays 0, which leaves the first colour as it is.
        auto mix = [grad](std::uint8_t a, std::uint8_t b) {
          return static_cast<std::uint8_t>(static_cast<float>(a) +
                                           (static_cast<float>(b) - static_cast<float>(a)) * grad + 0.5f);
        };
        canvas.Blend(px, py, mix(s.color.r, s.color2.r), mix(s.color.g, s.color2.g),
                     mix(s.color.b, s.color2.b), static_cast<float>(hits) / 9.0f);
      }
    }
  }
  return canvas;
}

// Manifest numbers are floats; written back rounded they read as typed (0.7, not 0.69999999).
double Round(float v) {
  // Keeps four decimals. The float 0.7 widens to about 0.69999999, becomes 7000 after scaling and
  // rounding, and returns as the double 0.7; anything under 0.00005 becomes 0.
  return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

std::vector<double> Round(const std::vector<float>& values) {
  std::vector<double> out;
  for (float v : values) out.push_back(Round(v));
  return out;
}

// An element or a part in one common form. An element's name is its number as text; a part has its
// own name and borrows the picture of the element it names.
struct Placed {
  std::string name;
  int picture;
  ScenePlace place;
};

// Nearest-neighbour, like the game's pixel-art sprites.
void DrawPicture(Canvas& canvas, const Reduced& pic, const ScenePlace& p, int ppu) {
  // The place gives the centre and the side of a square, whatever the picture's proportions. At 64
  // pixels per unit, x 4 with size 2 starts at column 256 and is 128 wide.
  float left = (p.x - p.size / 2 - World::MIN_X) * static_cast<float>(ppu);
  float top = (World::MAX_Y - (p.y + p.size / 2)) * static_cast<float>(ppu);
  float side = p.size * static_cast<float>(ppu);
  int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
  int x1 = static_cast<int>(std::ceil(left + side)), y1 = static_cast<int>(std::ceil(top + side));
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      float u = (static_cast<float>(px) + 0.5f - left) / side,
            v = (static_cast<float>(py) + 0.5f - top) / side;
      // The outward rounding above adds border pixels whose centre can lie outside the square;
      // they are dropped here.
      if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
      if (p.mirror) u = 1 - u;
      int sx = static_cast<int>(u * static_cast<float>(pic.width)),
          sy = static_cast<int>(v * static_cast<float>(pic.height));
      const std::uint8_t* s =
          pic.rgba.data() + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(pic.width) +
                             static_cast<std::size_t>(sx)) *
                                4;
      // There is no blending: a pixel with any alpha above zero is drawn opaque.
      if (s[3] != 0) canvas.Put(px, py, s[0], s[1], s[2]);
    }
  }
}

}  // namespace

bool WriteLevelScene(const LevelSpec& level, const std::map<int, const Reduced*>& pictures,
                     const std::string& levelDir, const std::string& previewPath,
                     const std::string& numberedPreviewPath, std::string& error) {
  // Pictures go in before parts. The JSON loop tells them apart by index alone, and the stable
  // sort keeps this order among equals.
  std::vector<Placed> placed;
  for (const PictureSpec& pic : level.pictures)
    placed.push_back({std::to_string(pic.number), pic.number, pic.place});
  for (const PartSpec& part : level.parts) placed.push_back({part.name, part.element, part.place});

  nlohmann::json scene;
  scene["level"] = level.name;
  scene["world"] = {
      {"minX", World::MIN_X}, {"maxX", World::MAX_X}, {"minY", World::MIN_Y}, {"maxY", World::MAX_Y}};
  scene["fullView"] = {{"center", {World::VIEW_X, World::VIEW_Y}}, {"orthographicSize", World::VIEW_SIZE}};
  nlohmann::json shapes = nlohmann::json::array();
  for (const Shape& s : level.backdrop) {
    nlohmann::json j = {{"kind", s.kind}, {"values", Round(s.values)}, {"color", Hex(s.color)}};
    if (s.kind == "vgrad") j["color2"] = Hex(s.color2);
    shapes.push_back(j);
  }
  scene["backdrop"] = {{"image", "backdrop.png"},
                       {"pixelsPerUnit", BACKDROP_PPU},
                       {"center", {(World::MIN_X + World::MAX_X) / 2, (World::MIN_Y + World::MAX_Y) / 2}},
                       {"size", {World::MAX_X - World::MIN_X, World::MAX_Y - World::MIN_Y}},
                       {"order", 0},
                       {"shapes", shapes}};
  auto entry = [&](const Placed& p) {
    // at() throws when the number is not in the map, so the caller must have baked the picture of
    // every element and part. The pixelsPerUnit below follows from the width: 24 pixels at size
    // 1.5 give 16.
    const Reduced* pic = pictures.at(p.picture);
    return nlohmann::json{{"name", p.name},
                          {"picture", p.picture},
                          {"x", Round(p.place.x)},
                          {"y", Round(p.place.y)},
                          {"size", Round(p.place.size)},
                          {"pixelsPerUnit", Round(static_cast<float>(pic->width) / p.place.size)},
                          {"order", p.place.order},
                          {"mirror", p.place.mirror}};
  };
  nlohmann::json elements = nlohmann::json::array(), parts = nlohmann::json::array();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    nlohmann::json j = entry(placed[i]);
    if (i < level.pictures.size()) {
      elements.push_back(j);
    } else {
      j["element"] = placed[i].picture;
      parts.push_back(j);
    }
  }
  scene["elements"] = elements;
  scene["parts"] = parts;

  std::filesystem::create_directories(levelDir);
  // The JSON library's default object sorts its keys, so the text doesn't depend on the order of
  // the assignments above.
  std::string text = scene.dump(1) + "\n";
  if (auto written = engine::WriteFileAtomic(levelDir + "/scene.json", text); !written) {
    error = written.error();
    return false;
  }
  Canvas backdrop = RenderBackdrop(level, BACKDROP_PPU);
  if (!WritePng(levelDir + "/backdrop.png", backdrop.width, backdrop.height, backdrop.rgba)) {
    error = "cannot write " + levelDir + "/backdrop.png";
    return false;
  }

  // The finished scene: every element and part, lowest order first, manifest order among equals.
  std::vector<const Placed*> byOrder;
  for (const Placed& p : placed) byOrder.push_back(&p);
  std::stable_sort(byOrder.begin(), byOrder.end(),
                   [](const Placed* a, const Placed* b) { return a->place.order < b->place.order; });
  // Rendered again from the shapes at the finer scale rather than enlarged from the backdrop, so
  // edges stay sharp.
  Canvas preview = RenderBackdrop(level, PREVIEW_PPU);
  for (const Placed* p : byOrder) DrawPicture(preview, *pictures.at(p->picture), p->place, PREVIEW_PPU);
  if (!WritePng(previewPath, preview.width, preview.height, preview.rgba)) {
    error = "cannot write " + previewPath;
    return false;
  }
  // Must come after the plain preview is saved, since the labels are drawn onto the same canvas.
  if (!numberedPreviewPath.empty()) {
    // A separate pass after all pictures, so no picture covers a label.
    for (const Placed* p : byOrder) {
      int px = static_cast<int>((p->place.x - World::MIN_X) * PREVIEW_PPU);
      int py = static_cast<int>((World::MAX_Y - p->place.y) * PREVIEW_PPU);
      int w = TextWidth(p->name, 2);
      preview.FillRect(px - w / 2 - 1, py - 6, w + 2, 12, 0x000000);
      DrawText(preview, px - w / 2, py - 5, p->name.substr(0, 2) == "el" ? p->name.substr(2) : p->name, 2,
               0xffff00);
    }
    WritePng(numberedPreviewPath, preview.width, preview.height, preview.rgba);
  }
  return true;
}

}  // namespace bake
