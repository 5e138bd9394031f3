#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

namespace bakeui {

// Nine-slice borders in pixels of the image, in the engine's order.
struct Borders {
  int left = 0, bottom = 0, right = 0, top = 0;
};

// One image the tool bakes: its name (also the file name without ".png"), its pixel size,
// how it is drawn and what the scene builder needs to know to use it.
struct UiAsset {
  std::string name;
  std::string group;  // icon, daily, panel, button, effect, hint
  int width = 0;
  int height = 0;
  float designScale = 1;  // output pixels per design unit
  int supersample = 4;
  std::function<void(Canvas&)> draw;
  std::optional<Borders> slice;
  bool tintable = false;  // white art meant to take a colour at run time
  std::string use;        // one line for the reader of ui.json
  // Optional rectangles (x, y, w, h from the top-left) where run-time content goes.
  std::vector<std::pair<std::string, std::vector<int>>> areas;
};

void AddIcons(std::vector<UiAsset>& out, const std::string& fontDir);
void AddPanels(std::vector<UiAsset>& out);
void AddDailyTiles(std::vector<UiAsset>& out, const std::string& fontDir);

RgbaImage Render(const UiAsset& asset);
// Writes ui.json (or map.json's image part) describing `assets`; false on a write error.
bool WriteUiJson(const std::vector<UiAsset>& assets, const std::string& path);

}  // namespace bakeui
