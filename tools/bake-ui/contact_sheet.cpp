/*
 * Lays finished images out on one labelled page and builds a preview of the map window.
 * ContactSheet first collects copies of the images, with stretched and shrunk variants, then works
 * out every position, and only then creates the canvas, because its height depends on the layout.
 * ComposedMap is one of the collected items and can also be called by itself. Both draw at one
 * sample per pixel, so design units equal output pixels here.
 */
#include "contact_sheet.h"

#include <algorithm>

#include "map_art.h"
#include "style.h"

namespace bakeui {

namespace {

constexpr int SHEET_W = 1600;
constexpr int PAD = 24;
constexpr int LABEL_H = 30;

// Maps an output coordinate to the source for nine-slice stretching (nearest sample).
int SliceSource(int x, int outSize, int srcSize, int lo, int hi) {
  // The borders are copied one to one and only the middle is scaled. With a source of 100, an
  // output of 300 and borders of 20, x = 290 reads source 90, while x = 150 reads 20 + 130 * 60 /
  // 260 = 50. The max calls keep the middle at least one pixel and the divisor above zero.
  if (x < lo) return x;
  if (x >= outSize - hi) return srcSize - (outSize - x);
  int inner = std::max(1, srcSize - lo - hi);
  return lo + (x - lo) * inner / std::max(1, outSize - lo - hi);
}

RgbaImage NineSlice(const RgbaImage& src, const Borders& b, int w, int h) {
  RgbaImage out(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows count from the top, so the top border is the low end here.
    int sy = SliceSource(y, h, src.height, b.top, b.bottom);
    for (int x = 0; x < w; ++x) {
      int sx = SliceSource(x, w, src.width, b.left, b.right);
      std::copy_n(src.At(sx, sy), 4, &out.pixels[(static_cast<std::size_t>(y) * w + x) * 4]);
    }
  }
  return out;
}

// Averages each k by k block into one pixel, channel by channel. The integer division drops
// leftover columns and rows: a width of 100 with k = 3 gives 33, and the last source column is not
// read.
RgbaImage Shrink(const RgbaImage& src, int k) {
  RgbaImage out(src.width / k, src.height / k);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i)
          for (int ch = 0; ch < 4; ++ch) sum[ch] += src.At(x * k + i, y * k + j)[ch];
      for (int ch = 0; ch < 4; ++ch)
        out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4 + ch] =
            static_cast<std::uint8_t>(sum[ch] / (k * k));
    }
  }
  return out;
}

// Returns the first match, or null if there is none. The pointer refers into the caller's vector
// and is valid only while that vector is unchanged.
const RgbaImage* Named(const std::vector<Baked>& baked, const std::string& name) {
  for (const Baked& b : baked) {
    if (b.asset->name == name) return &b.image;
  }
  return nullptr;
}

struct Item {
  RgbaImage image;
  std::string label;
  bool dark = false;  // white art is shown on a dark tile so it can be seen
};

}  // namespace

RgbaImage ComposedMap(const std::vector<Baked>& map, const std::string& fontDir) {
  const RgbaImage* background = Named(map, "map_background");
  const RgbaImage* plate = Named(map, "label_plate");
  Borders plateBorders;
  for (const Baked& b : map) {
    if (b.asset->name == "label_plate" && b.asset->slice) plateBorders = *b.asset->slice;
  }
  Canvas canvas(MAP_WIDTH, MAP_HEIGHT, 1, 1);
  canvas.Place(*background, 0, 0);
  for (const MapSpot& spot : MapSpots()) {
    const RgbaImage* marker = Named(map, "marker_" + spot.level);
    if (!marker || !plate) continue;
    int x = static_cast<int>(spot.position.x), y = static_cast<int>(spot.position.y);
    canvas.Place(*marker, x - marker->width / 2, y - marker->height / 2);
    RgbaImage stretched = NineSlice(*plate, plateBorders, 300, plate->height);
    // The plate's middle sits 112 pixels below the marker's centre, whatever the plate's height.
    int plateY = y + 112 - plate->height / 2;
    canvas.Place(stretched, x - stretched.width / 2, plateY);
    canvas.Text(spot.displayName, fontDir + "/Quicksand-Bold.ttf", 34,
                {static_cast<float>(x), static_cast<float>(plateY) + 40}, style::INK);
  }
  return canvas.Resolve();
}

RgbaImage ContactSheet(const std::vector<Baked>& ui, const std::vector<Baked>& map,
                       const std::string& fontDir) {
  std::vector<Item> items;
  for (const Baked& b : ui) items.push_back({b.image, b.asset->name, b.asset->tintable});
  for (const Baked& b : ui) {
    if (!b.asset->slice) continue;
    int w = b.asset->width * 2;
    // Panels at least 200 pixels high also grow by half, 200 becoming 300, so their vertical
    // stretching can be judged too.
    int h = b.asset->group == "panel" && b.asset->height >= 200 ? b.asset->height * 3 / 2 : b.asset->height;
    items.push_back({NineSlice(b.image, *b.asset->slice, w, h), b.asset->name + " stretched", false});
  }
  for (const Baked& b : map) {
    if (b.asset->name == "map_background") {
      items.push_back({Shrink(b.image, 3), "map_background (1/3)", false});
      items.push_back(
          {Shrink(ComposedMap(map, fontDir), 2), "map window with markers and names (1/2)", false});
    } else if (b.asset->slice) {
      items.push_back(
          {NineSlice(b.image, *b.asset->slice, 420, b.asset->height), b.asset->name + " stretched", false});
    } else {
      items.push_back({b.image, b.asset->name, false});
    }
  }

  // Flow layout: left to right, a new row when the next item does not fit.
  struct Placed {
    int x, y;
  };
  std::vector<Placed> places;
  int x = PAD, y = 90, rowH = 0;
  for (const Item& it : items) {
    // Narrow images still reserve 170 pixels to leave room for the label. Such items advance by
    // 194, so eight fit in a row: the eighth starts at 1382 and ends at 1552, and a ninth at 1576
    // would pass the right padding and wraps.
    int w = std::max(it.image.width, 170);
    if (x + w + PAD > SHEET_W) {
      x = PAD;
      y += rowH + LABEL_H + PAD;
      rowH = 0;
    }
    places.push_back({x, y});
    x += w + PAD;
    rowH = std::max(rowH, it.image.height);
  }
  int height = y + rowH + LABEL_H + PAD;

  Canvas sheet(SHEET_W, height, 1, 1);
  sheet.Fill(RoundRect(0, 0, SHEET_W, static_cast<float>(height), 0), style::CREAM);
  std::string bold = fontDir + "/Quicksand-Bold.ttf";
  std::string medium = fontDir + "/Quicksand-Medium.ttf";
  sheet.Text("Hueville interface art", bold, 40, {SHEET_W / 2.0f, 44}, style::INK);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    // Must use the same minimum width as the layout loop, or tiles would no longer match their
    // reserved places.
    float w = static_cast<float>(std::max(it.image.width, 170));
    Shape tile = RoundRect(static_cast<float>(places[i].x) - 6, static_cast<float>(places[i].y) - 6, w + 12,
                           static_cast<float>(it.image.height) + 12, 12);
    sheet.Fill(tile, it.dark ? style::INK_SOFT : Color::FromBytes(244, 236, 226));
    int ox = places[i].x + (static_cast<int>(w) - it.image.width) / 2;
    sheet.Place(it.image, ox, places[i].y);
    sheet.Text(
        it.label, medium, 16,
        {static_cast<float>(places[i].x) + w / 2, static_cast<float>(places[i].y + it.image.height) + 20},
        style::INK);
  }
  return sheet.Resolve();
}

}  // namespace bakeui
