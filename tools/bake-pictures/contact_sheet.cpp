/*
 * Draws the pictures of a level with their labels on one sheet and writes it as a PNG. A first
 * pass gives each picture a cell, which settles the sheet's height; the canvas is then created and
 * a second pass fills the cells.
 */
#include "contact_sheet.h"

#include <algorithm>

#include "raster.h"
#include "tiny_font.h"

namespace bake {
namespace {

constexpr int ZOOM = 4;
constexpr int PAD = 12;
constexpr int LABEL_SCALE = 3;
constexpr int LABEL_HEIGHT = 6 * LABEL_SCALE + 6;
// Four pictures of 128 pixels fit in a row: 24 + 4 * (512 + 12) = 2120.
constexpr int SHEET_WIDTH = 2 * PAD + 4 * (128 * ZOOM + PAD);

struct Cell {
  int x, y, size;
  const SheetEntry* entry;
};

}  // namespace

bool WriteContactSheet(const std::string& path, const std::string& title,
                       const std::vector<SheetEntry>& entries) {
  // Shelf packing in number order: a row ends when the next picture does not fit.
  std::vector<Cell> cells;
  int titleHeight = 5 * 5 + 2 * PAD;
  int x = PAD, y = titleHeight, rowHeight = 0;
  for (const SheetEntry& e : entries) {
    // The width also serves as the height, so a picture needs at least as many rows as columns.
    int size = e.picture->width * ZOOM;
    // A small picture still reserves room for a long label, or labels would run into each other.
    int cellWidth = std::max(size, TextWidth("00 00000T 00C", LABEL_SCALE));
    if (x + cellWidth + PAD > SHEET_WIDTH) {
      x = PAD;
      y += rowHeight + PAD;
      rowHeight = 0;
    }
    cells.push_back({x, y, size, &e});
    x += cellWidth + PAD;
    rowHeight = std::max(rowHeight, size + LABEL_HEIGHT);
  }
  // The last row's height was never added to y, so it is added here.
  Canvas sheet(SHEET_WIDTH, y + rowHeight + PAD, 0x3c4050);
  DrawText(sheet, PAD, PAD, title, 5, 0xffffff);
  for (const Cell& c : cells) {
    const Reduced& pic = *c.entry->picture;
    for (int py = 0; py < c.size; ++py) {
      for (int px = 0; px < c.size; ++px) {
        const std::uint8_t* p =
            pic.rgba.data() + (static_cast<std::size_t>(py / ZOOM) * static_cast<std::size_t>(pic.width) +
                               static_cast<std::size_t>(px / ZOOM)) *
                                  4;
        if (p[3] != 0) {
          sheet.Put(c.x + px, c.y + py, p[0], p[1], p[2]);
        } else {
          // Squares are 8 sheet pixels wide, two picture pixels.
          bool dark = ((px / 8) + (py / 8)) % 2 == 0;
          std::uint8_t v = dark ? 0xc8 : 0xe4;
          sheet.Put(c.x + px, c.y + py, v, v, v);
        }
      }
    }
    std::string label = std::to_string(c.entry->number) + " " + std::to_string(pic.tiles) + "T " +
                        std::to_string(pic.colours) + "C";
    DrawText(sheet, c.x, c.y + c.size + 5, label, LABEL_SCALE, 0xffffff);
  }
  return WritePng(path, sheet.width, sheet.height, sheet.rgba);
}

}  // namespace bake
