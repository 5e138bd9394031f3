/*
 * Places chips from left to right, sizing each to its measured label, and repeats this when the
 * translator's version differs from the one last laid out for.
 */
#include "app/scene/chip_row.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/i18n/translator.h"
#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {

void ChipRow::Update() {
  const engine::Translator* translator = scene().GetService<engine::Translator>();
  const std::uint64_t version = translator ? translator->version() : 0;
  // The stored version starts at the largest value, so the first update lays the row out even
  // without a translator, when the version counts as 0.
  if (version != laidOutFor_) LayOut();
}

void ChipRow::LayOut() {
  const engine::Translator* translator = scene().GetService<engine::Translator>();
  laidOutFor_ = translator ? translator->version() : 0;
  float x = gap;
  for (const Chip& chip : chips) {
    engine::RectTransform* rect = chip.rect.get();
    engine::Text* label = chip.label.get();
    // A skipped chip takes no room; the size check also prevents a division by zero.
    if (!rect || !label || !label->font || label->font->pixelSize() <= 0) continue;
    // The label's own width at its size, measured as the font draws it.
    const float scale = label->fontSize / static_cast<float>(label->font->pixelSize());
    // With gap 10, padding 20 and minWidth 80, a label 100 wide gives a chip of 140, and the next
    // starts at 160.
    const float width =
        std::max(minWidth, label->font->MeasureWidth(label->shownText(), scale) + 2 * padding);
    rect->SetSize({width, rect->rect().height});
    rect->SetAnchoredPosition({x, 0});
    x += width + gap;
  }
  if (engine::RectTransform* c = content.get()) c->SetSizeOnAxis(0, x);
}

}  // namespace app
