/*
 * Shows the whole picture's painted tiles on a slider and in two texts. EnableSlider takes the
 * starting count from the board, and ChangeValueSlider then counts on from there without asking
 * the board again.
 */
#include "game/board/palette/progress_image_slider.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/board/board.h"

namespace game {

void ProgressImageSlider::EnableSlider() {
  if (engine::Slider* bar = slider.get()) bar->gameObject().SetActive(true);
  // Starts from zero because the loop adds to it, and a second load must not keep the last
  // picture's count. Numbers at 3 of 5 and 4 of 10 give 7 of 15.
  currentValue = 0;
  int total = 0;
  if (Board* board = Board::Instance()) {
    for (const DataTiles& d : board->tiles().GetAllDataTiles()) {
      currentValue += d.Painted;
      total += d.Painted + d.NotPainted;
    }
  }
  if (engine::Slider* bar = slider.get()) {
    bar->SetMinValue(0);
    bar->SetMaxValue(static_cast<float>(total));
    bar->SetValue(static_cast<float>(currentValue));
  }
  if (engine::Text* text = progressText.get()) text->text = std::to_string(currentValue);
  if (engine::Text* text = maxCountText.get()) text->text = std::to_string(total);
}

void ProgressImageSlider::ChangeValueSlider() {
  ++currentValue;
  if (engine::Slider* bar = slider.get()) bar->SetValue(static_cast<float>(currentValue));
  if (engine::Text* text = progressText.get()) text->text = std::to_string(currentValue);
}

void ProgressImageSlider::DisableSlider() {
  if (engine::Slider* bar = slider.get()) bar->gameObject().SetActive(false);
}

}  // namespace game
