#include "app/scene/ui_assets.h"

#include "engine/core/log.h"
#include "engine/files/asset_reader.h"
#include "engine/image/image_codec.h"
#include "engine/render/font.h"

namespace app {

engine::Sprite UiAssets::Sprite(const std::string& file, float left, float bottom, float right, float top) const {
  std::string error;
  auto bytes = engine::ReadAsset(assetDir_, "ui/" + file, &error);
  if (!bytes) {
    engine::Log::Warning("interface art ui/" + file + " missing: " + error);
    return {};
  }
  auto texture = engine::DecodeImage(*bytes, {}, &error);
  if (!texture) {
    engine::Log::Warning("interface art ui/" + file + " unreadable: " + error);
    return {};
  }
  texture->linearFilter = true;
  engine::Sprite sprite = engine::Sprite::FromTexture(std::move(texture));
  sprite.borderLeft = left;
  sprite.borderBottom = bottom;
  sprite.borderRight = right;
  sprite.borderTop = top;
  return sprite;
}

std::shared_ptr<engine::Font> UiAssets::BoldFont() const {
  if (!bold_) bold_ = engine::Font::Load(assetDir_ + "/fonts/Quicksand-Bold.ttf", FONT_PIXELS);
  return bold_;
}

}  // namespace app
