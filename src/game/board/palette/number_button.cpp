/*
 * Fills one palette button from the board's tile counts, keeps its bar in step as tiles are
 * painted and takes its cell off the row at the end. Fill sets the starting count, and
 * ChangeValueSlider then adds to it one tile at a time. CompletePainting is reached both from a
 * running game and from Fill, when the number was already finished at load. A tap goes to the bar,
 * the board and the sound in turn.
 */
#include "game/board/palette/number_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/board/palette/animation_controller.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/core/play_options.h"
#include "game/shell/sound.h"

namespace game {

void NumberButton::Awake() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) button = &gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener(*this, [this] { OnClick(); });
}

void NumberButton::OnEnable() {
  transform().SetLocalRotation(0);
}

engine::Image* NumberButton::ButtonImage() {
  if (!image) image = gameObject().GetComponent<engine::Image>();
  return image.get();
}

void NumberButton::SetColor(engine::Color newColor, engine::GameObject* grid) {
  myGrid = grid;
  color = newColor;
  if (engine::Image* img = ButtonImage()) img->color = newColor;
  if (engine::Text* text = numberText.get())
    text->color = BottomButtons::IsDark(newColor) ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
}

// Runs after a bar that calls Fill itself, so filled_ decides whether there is anything left to
// do.
void NumberButton::Start() {
  // Filling a second time would drop a tile painted since the load off the bar.
  if (!filled_) Fill();
}

void NumberButton::Fill() {
  filled_ = true;
  if (engine::Text* text = numberText.get()) text->text = std::to_string(number);
  if (isComplete) {
    CompletePainting(false);
    return;
  }
  Board* board = Board::Instance();
  const DataTiles* d = board ? board->GetDataTiles(number) : nullptr;
  if (!d) {
    engine::Log::Warning("NumberButton: no tile counts for number " + std::to_string(number));
    return;
  }
  // Painted so far: the load's count, or (a bar rebuilt during play, as when the screen turns)
  // all the number's tiles but those still unpainted.
  const int total = d->Painted + d->NotPainted;
  // With 10 painted and 30 unpainted at load, total is 40; if 25 are still unpainted now, the bar
  // starts at 15, not 10.
  valueSlider =
      board->tiles().CountsUnpainted(number) ? total - board->GetCountNotPaintedTiles(number) : d->Painted;
  if (engine::Slider* bar = progressSlider.get()) {
    bar->SetMinValue(0);
    bar->SetMaxValue(static_cast<float>(d->Painted + d->NotPainted));
    bar->SetValue(static_cast<float>(valueSlider));
  }
}

void NumberButton::OnClick() {
  // Numbers start at 1 and button indexes at 0, so number 1 selects index 0.
  if (bottomButtons) bottomButtons->SetSelectionPosition(number - 1);
  if (Board* board = Board::Instance()) board->Highlight(number);
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
}

void NumberButton::ChangeValueSlider() {
  ++valueSlider;
  if (engine::Slider* bar = progressSlider.get()) bar->SetValue(static_cast<float>(valueSlider));
}

void NumberButton::CompletePainting(bool needAnimation) {
  isComplete = true;
  if (!myGrid) return;
  // The row closes up in both cases below, so the cell is taken off it before the choice between
  // flying and hiding.
  if (bottomButtons) bottomButtons->RemoveCell(myGrid.get());
  if (needAnimation && !PlayOptions::Of(scene()).reducedMotion()) {
    if (AnimationController* animation = AnimationController::Instance()) {
      animation->ShowAnimGridDelete(myGrid.get());
      // The cell must stay active while it flies, so this skips the SetActive(false) that reduced
      // motion or a missing controller falls through to.
      return;
    }
  }
  myGrid->SetActive(false);
}

}  // namespace game
