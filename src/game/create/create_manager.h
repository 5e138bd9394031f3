#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/i18n/message.h"
#include "engine/image/texture.h"
#include "game/create/photo_fit.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
}  // namespace engine

namespace game {

// The edit view of the create tab: the picked photo in a square frame, panned by the screen's
// scroll view and zoomed by two buttons, a slider from a coarse to a fine grid, the gray preview of
// the chosen grid, and Apply, which stores the picture and opens it on the board.
//
// `image` has its pivot and anchors at the frame's lower-left corner, so its anchored position is
// the offset of the photo's lower-left corner from the frame's, in canvas units (one per photo
// pixel at scale 1).
class CreateManager : public engine::Component {
 public:
  static constexpr int frameSize = FRAME_SIZE;
  static constexpr float MIN_SCALE = 1.0f;
  static constexpr float MAX_SCALE = 3.0f;
  static constexpr float SCALE_STEP = 0.2f;
  static constexpr engine::MessageText COULD_NOT_SAVE = engine::Msg("Couldn't save the picture");

  // Scene data. `frameView`, when set, fills the frame with the crop itself (what Apply turns
  // into the picture); `image` then only carries the photo's place and size for the scroll view
  // and is not drawn, so no quad many times the frame's size reaches the rasteriser.
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> frameView;
  engine::Ref<engine::Image> preview;
  engine::Ref<engine::Button> applyButton;
  engine::Ref<engine::Slider> slider;
  std::shared_ptr<engine::Texture> testTexture;
  // Where the picture's files go (the persistent data folder).
  std::string dataFolder;
  // Opens the picture GameState names on the board (the game controller's way to the board).
  std::function<void()> gotoMainScreen;

  float scale = 1;
  std::shared_ptr<engine::Texture> imageTexture;
  std::vector<std::uint8_t> imageColors;
  int originalWidth = 0;
  std::shared_ptr<engine::Texture> frameTexture;
  std::shared_ptr<engine::Texture> colorTexture;
  std::vector<std::uint8_t> colorTextureColors;
  std::shared_ptr<engine::Texture> grayTexture;
  engine::Sprite graySprite;

  CreateManager() { DisableUpdates(); }

  // The empty edit view; runs whenever the create screen is shown.
  void Reset();
  // Takes the photo (resized in place to the frame's size rule) and shows it.
  void LoadImage(std::shared_ptr<engine::Texture> photo);
  void Load();
  void Zoom(bool isZoomIn);
  void OnDrag();
  void OnSliderChanged();
  // Merges similar colours, stores the picture and opens it. False (with a toast) when its files
  // could not be written; nothing is stored then.
  bool Apply();

  // The grid's divisor: slider minimum + maximum - value (the slider runs coarse to fine).
  int GridDivisor() const;

 protected:
  void OnEnable() override { Reset(); }

 private:
  void UpdateTexture();
  void UpdateColorTexture();
  void SetPivot(engine::RectTransform& rect, engine::Vec2 pivot);
  void ShowPreview();
};

}  // namespace game
