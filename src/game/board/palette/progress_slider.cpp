/*
 * Shows finished against total pictures on a slider and in one line of text. The EnableSlider
 * without arguments fetches both counts from the bound functions and hands them to the other,
 * which does the drawing.
 */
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
  if (engine::Text* text = progressText.get()) text->message = FormatProgress(complete, total);
}

void ProgressSlider::DisableSlider() {
  if (engine::Slider* bar = slider.get()) bar->gameObject().SetActive(false);
}

engine::Message ProgressSlider::FormatProgress(int complete, int total) {
  // DONE and LEFT go in as messages of their own, between the counts. Counts of 0 and 0 give 0 for
  // both numbers.
  return FORMAT.Arg(engine::Message(DONE)).Arg(complete).Arg(engine::Message(LEFT)).Arg(total - complete);
}

}  // namespace game
