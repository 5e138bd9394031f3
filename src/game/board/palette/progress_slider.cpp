#include "game/board/palette/progress_slider.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

void ProgressSlider::EnableSlider() {
  int complete = countCompleteLevels ? countCompleteLevels() : 0;
  int total = countLevels ? countLevels() : 0;
  EnableSlider(complete, total);
}

void ProgressSlider::EnableSlider(int complete, int total) {
  if (engine::Slider* bar = slider.get()) {
    bar->gameObject().SetActive(true);
    bar->SetMinValue(0);
    bar->SetMaxValue(static_cast<float>(total));
    bar->SetValue(static_cast<float>(complete));
  }
  if (engine::Text* text = progressText.get()) text->text = FormatProgress(complete, total);
}

void ProgressSlider::DisableSlider() {
  if (engine::Slider* bar = slider.get()) bar->gameObject().SetActive(false);
}

std::string ProgressSlider::FormatProgress(int complete, int total) {
  return std::string(DONE) + " " + std::to_string(complete) + " / " + LEFT + " " +
         std::to_string(total - complete);
}

}  // namespace game
