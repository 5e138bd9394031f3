#include "app/scene/ui_assets.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "app/asset_location.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/files/asset_reader.h"
#include "engine/files/json_reader.h"
#include "engine/image/image_codec.h"
#include "engine/render/font.h"
#include "engine/render/font_cache.h"

namespace app {
namespace {

// Interface art ships with the game and is at most a screen wide (the map is the largest).
constexpr engine::ImageLimits UI_ART_LIMITS{
    .maxWidth = 4096, .maxHeight = 4096, .maxPixels = 8LL * 1024 * 1024, .maxBytes = 16u << 20};

// The interface art the scene's screens have decoded, by path: screens built apart share a file's
// texture (panels, buttons and icons appear on most of them).
struct DecodedUiArt {
  struct Slice {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textures;
  // The nine-slice borders of ui/ui.json, by the same paths, for every asset folder read so far.
  std::unordered_map<std::string, Slice> slices;
  // Folders whose list has been tried, whether or not it could be read.
  std::unordered_set<std::string> listsRead;

  // The store is made on first use and owned by the scene, so its textures are shared within that
  // scene and not across scenes.
  static DecodedUiArt& Of(engine::Scene& scene) {
    if (DecodedUiArt* existing = scene.GetService<DecodedUiArt>()) return *existing;
    return scene.AddService(std::make_unique<DecodedUiArt>());
  }

  void ReadListOnce(const std::string& assetDir) {
    if (!listsRead.insert(assetDir).second) return;
    auto bytes = engine::ReadAsset(assetDir, "ui/ui.json");
    engine::Result<nlohmann::json> list = engine::Error(bytes.error());
    if (bytes)
      list = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!list) {
      engine::Log::Warning("interface art list ui/ui.json unreadable: " + list.error() +
                           "; no art is sliced");
      return;
    }
    auto images = list->find("images");
    if (images == list->end() || !images->is_array()) return;
    for (const nlohmann::json& image : *images) {
      if (!image.is_object()) continue;
      auto file = image.find("file");
      auto slice = image.find("slice");
      if (file == image.end() || !file->is_string() || slice == image.end() || !slice->is_object()) continue;
      const std::string& fileName = file->get_ref<const std::string&>();
      const nlohmann::json& sides = *slice;
      auto side = [&](const char* name) {
        auto value = sides.find(name);
        return value != sides.end() && value->is_number() ? value->get<float>() : 0.0f;
      };
      slices.emplace(assetDir + "/ui/" + fileName,
                     Slice{side("left"), side("bottom"), side("right"), side("top")});
    }
  }
};

}  // namespace

std::shared_ptr<engine::Texture> UiAssets::Texture(const std::string& file) const {
  auto& textures = DecodedUiArt::Of(scene_).textures;
  const std::string key = assetDir_ + "/ui/" + file;
  if (auto found = textures.find(key); found != textures.end()) return found->second;
  auto bytes = engine::ReadAsset(assetDir_, "ui/" + file);
  if (!bytes) {
    engine::Log::Warning("interface art ui/" + file + " missing: " + bytes.error());
    return nullptr;
  }
  // Decoded when first drawn: the first screen's art at its first frame, the rest when it shows.
  auto decoded = engine::DecodeImageOnFirstUse(std::move(*bytes), UI_ART_LIMITS, "interface art ui/" + file);
  if (!decoded) {
    engine::Log::Warning("interface art ui/" + file + " unreadable: " + decoded.error());
    return nullptr;
  }
  std::shared_ptr<engine::Texture> texture = *std::move(decoded);
  texture->linearFilter = true;
  textures.emplace(key, texture);
  return texture;
}

engine::Sprite UiAssets::Sprite(const std::string& file) const {
  DecodedUiArt& art = DecodedUiArt::Of(scene_);
  art.ReadListOnce(assetDir_);
  auto found = art.slices.find(assetDir_ + "/ui/" + file);
  // No entry means four zero borders, which AddSprite then draws unsliced.
  if (found == art.slices.end()) return Sprite(file, 0, 0, 0, 0);
  const DecodedUiArt::Slice& s = found->second;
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
  // Latin from the game's own face; Cyrillic and the CJK scripts from Noto faces cut to the
  // catalogues' characters, each preferred for its language (the CJK faces draw Han differently).
  const std::string fonts = GeneratedAssetDir(assetDir_) + "/fonts/";
  return engine::FontCache::Of(scene_).Get({{assetDir_ + "/fonts/Quicksand-Bold.ttf", 0, {}},
                                            {fonts + "NotoSans-Bold-Subset.ttf", 0, {"ru", "uk", "be", "bg"}},
                                            {fonts + "NotoSansCJKjp-Bold-Subset.otf", 0, {"ja"}},
                                            {fonts + "NotoSansCJKsc-Bold-Subset.otf", 0, {"zh"}},
                                            {fonts + "NotoSansCJKkr-Bold-Subset.otf", 0, {"ko"}}},
                                           FONT_PIXELS);
}

}  // namespace app
