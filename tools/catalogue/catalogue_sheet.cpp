/*
 * Draws a contact sheet: a title, then rows of pictures at double size, each with two label lines
 * below it. The sheet's size is worked out from the number of pictures before anything is drawn,
 * and every position follows from the picture's index. The finished canvas is written as a PNG,
 * whose success is the result.
 */
#include "catalogue_sheet.h"

#include <algorithm>

#include "raster.h"
#include "tiny_font.h"

namespace catalogue {
namespace {

constexpr int ZOOM = 2;
constexpr int PAD = 10;
constexpr int LABEL_SCALE = 2;
constexpr int LINE = 6 * LABEL_SCALE + 2;
// Ten of the largest pictures (64 tiles a side) to a row.
constexpr int CELL = 64 * ZOOM;
// 10 + 10 * (128 + 10) = 1390 pixels.
constexpr int SHEET_WIDTH = PAD + 10 * (CELL + PAD);
constexpr std::uint32_t BACKGROUND = 0x3c4050;
// Transparent pixels: light, but not white, so the near-white tiles of a subject still show.
constexpr std::uint8_t EMPTY[3] = {0xd6, 0xda, 0xe2};

// Drops characters from the end until the text fits; it may end up empty.
std::string Fit(std::string text, int width) {
  while (!text.empty() && bake::TextWidth(text, LABEL_SCALE) > width) text.pop_back();
  return text;
}

}  // namespace

bool WriteCategorySheet(const std::string& path, const std::string& title,
                        const std::vector<SheetPicture>& pictures) {
  const int columns = (SHEET_WIDTH - PAD) / (CELL + PAD);
  // Rounds up: 25 pictures in 10 columns need 3 rows, which makes the sheet 40 + 3 * 166 + 10 =
  // 548 pixels high. With no pictures only the title is left.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  const int titleHeight = 5 * 4 + 2 * PAD;
  const int rowHeight = CELL + 2 * LINE + PAD;
  bake::Canvas sheet(SHEET_WIDTH, titleHeight + rows * rowHeight + PAD, BACKGROUND);
  bake::DrawText(sheet, PAD, PAD, title, 4, 0xffffff);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const bake::Reduced& pic = *pictures[i].picture;
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    // Pictures are square, so the width serves as the height too. One of 48 pixels becomes 96,
    // starting 16 from the cell's left and 32 from its top.
    const int size = pic.width * ZOOM;
    // Pictures stand on a common baseline, centred in their cell.
    const int x0 = PAD + column * (CELL + PAD) + (CELL - size) / 2;
    const int y0 = titleHeight + row * rowHeight + (CELL - size);
    for (int py = 0; py < size; ++py) {
      for (int px = 0; px < size; ++px) {
        // Dividing by ZOOM repeats each source pixel over a 2 x 2 block.
        const std::uint8_t* p =
            pic.rgba.data() + (static_cast<std::size_t>(py / ZOOM) * static_cast<std::size_t>(pic.width) +
                               static_cast<std::size_t>(px / ZOOM)) *
                                  4;
        if (p[3] != 0)
          sheet.Put(x0 + px, y0 + py, p[0], p[1], p[2]);
        else
          sheet.Put(x0 + px, y0 + py, EMPTY[0], EMPTY[1], EMPTY[2]);
      }
    }
    const int labelX = PAD + column * (CELL + PAD);
    const int labelY = titleHeight + row * rowHeight + CELL + 3;
    std::string name = pictures[i].name;
    std::replace(name.begin(), name.end(), '_', ' ');
    bake::DrawText(sheet, labelX, labelY, Fit(name, CELL), LABEL_SCALE, 0xffffff);
    bake::DrawText(sheet, labelX, labelY + LINE,
                   std::to_string(pic.width) + "x " + std::to_string(pic.tiles) + "T " +
                       std::to_string(pic.colours) + "C",
                   LABEL_SCALE, 0xaab0c0);
  }
  return bake::WritePng(path, sheet.width, sheet.height, sheet.rgba);
}

}  // namespace catalogue
