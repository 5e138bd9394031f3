#include "app/scene/ui_assets.h"

#include "engine/core/log.h"
#include "engine/files/asset_reader.h"
#include "engine/files/json_reader.h"
#include "engine/image/image_codec.h"
#include "engine/render/font.h"

namespace app {
namespace {

// Interface art ships with the game and is at most a screen wide (the map is the largest).
constexpr engine::ImageLimits UI_ART_LIMITS{
    .maxWidth = 4096, .maxHeight = 4096, .maxPixels = 8LL * 1024 * 1024, .maxBytes = 16u << 20};

}  // namespace

std::shared_ptr<engine::Texture> UiAssets::Texture(const std::string& file) const {
  if (auto found = textures_.find(file); found != textures_.end()) return found->second;
  std::string error;
  auto bytes = engine::ReadAsset(assetDir_, "ui/" + file, &error);
  if (!bytes) {
    engine::Log::Warning("interface art ui/" + file + " missing: " + error);
    return nullptr;
  }
  std::shared_ptr<engine::Texture> texture = engine::DecodeImage(*bytes, UI_ART_LIMITS, &error);
  if (!texture) {
    engine::Log::Warning("interface art ui/" + file + " unreadable: " + error);
    return nullptr;
  }
  texture->linearFilter = true;
  textures_.emplace(file, texture);
  return texture;
}

const std::unordered_map<std::string, UiAssets::Slice>& UiAssets::Slices() const {
  if (slices_) return *slices_;
  slices_.emplace();
  std::string error;
  auto bytes = engine::ReadAsset(assetDir_, "ui/ui.json", &error);
  std::optional<nlohmann::json> list;
  if (bytes)
    list = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                             error);
  if (!list) {
    engine::Log::Warning("interface art list ui/ui.json unreadable: " + error + "; no art is sliced");
    return *slices_;
  }
  auto images = list->find("images");
  if (images == list->end() || !images->is_array()) return *slices_;
  for (const nlohmann::json& image : *images) {
    if (!image.is_object()) continue;
    auto file = image.find("file");
    auto slice = image.find("slice");
    if (file == image.end() || !file->is_string() || slice == image.end() || !slice->is_object()) continue;
    auto side = [&](const char* name) {
      auto value = slice->find(name);
      return value != slice->end() && value->is_number() ? value->get<float>() : 0.0f;
    };
    slices_->emplace(file->get<std::string>(),
                     Slice{side("left"), side("bottom"), side("right"), side("top")});
  }
  return *slices_;
}

engine::Sprite UiAssets::Sprite(const std::string& file) const {
  const auto& slices = Slices();
  auto found = slices.find(file);
  if (found == slices.end()) return Sprite(file, 0, 0, 0, 0);
  const Slice& s = found->second;
  return Sprite(file, s.left, s.bottom, s.right, s.top);
}

engine::Sprite UiAssets::Sprite(const std::string& file, float left, float bottom, float right,
                                float top) const {
  auto texture = Texture(file);
  if (!texture) return {};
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
