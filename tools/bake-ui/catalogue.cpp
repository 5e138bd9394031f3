/*
 * Turns asset descriptions into pixels and into a JSON list. Render gives each asset a fresh
 * canvas of its own size, lets its draw callback paint there and averages the samples down.
 * WriteUiJson draws nothing and reads only the descriptive fields, so the two share no state and
 * can run in either order.
 */
#include "catalogue.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bakeui {

RgbaImage Render(const UiAsset& asset) {
  Canvas canvas(asset.width, asset.height, asset.designScale, asset.supersample);
  asset.draw(canvas);
  return canvas.Resolve();
}

bool WriteUiJson(const std::vector<UiAsset>& assets, const std::string& path) {
  nlohmann::ordered_json doc;
  doc["about"] =
      "Interface art for a 1280-unit-high canvas. Files are beside this list. slice: nine-slice borders in "
      "pixels; tintable: white art that takes a colour at run time; areas: x, y, w, h from the top-left "
      "where run-time content goes.";
  doc["canvasHeight"] = 1280;
  nlohmann::ordered_json images = nlohmann::ordered_json::array();
  for (const UiAsset& a : assets) {
    // The file name is derived from the asset name here, so the saved image has to follow the same
    // rule.
    nlohmann::ordered_json image{{"name", a.name},   {"file", a.name + ".png"}, {"group", a.group},
                                 {"width", a.width}, {"height", a.height},      {"use", a.use}};
    if (a.slice) {
      image["slice"] = {{"left", a.slice->left},
                        {"bottom", a.slice->bottom},
                        {"right", a.slice->right},
                        {"top", a.slice->top}};
    }
    if (a.tintable) image["tintable"] = true;
    if (!a.areas.empty()) {
      nlohmann::ordered_json areas;
      for (const auto& [name, rect] : a.areas) areas[name] = rect;
      image["areas"] = areas;
    }
    images.push_back(image);
  }
  doc["images"] = images;
  std::ofstream file(path);
  file << doc.dump(2) << "\n";
  // Closing flushes the buffer, so a full disk shows in the stream state tested next; a failed
  // open is caught by the same test.
  file.close();
  if (!file) {
    std::fprintf(stderr, "bake-ui: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace bakeui
