// bake-ui: draws every interface image, the map picture and its markers, writes ui.json and
// map.json beside them, and a contact sheet to judge them by. Usage: bake-ui [--root DIR]
// (DIR is the repository; the default is the one this tool was built from). With
// --preview FILE it only draws the interface art at three times its size into FILE, to look at
// (with --only map: the map with its markers and names, at full size).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "catalogue.h"
#include "contact_sheet.h"
#include "map_art.h"

namespace fs = std::filesystem;

namespace {

// Bakes `assets` into `dir`, removing images there that the list no longer names.
bool BakeInto(const std::vector<bakeui::UiAsset>& assets, const fs::path& dir,
              std::vector<bakeui::Baked>& baked) {
  fs::create_directories(dir);
  std::set<std::string> wanted;
  bool ok = true;
  for (const bakeui::UiAsset& a : assets) {
    bakeui::RgbaImage image = bakeui::Render(a);
    std::string file = a.name + ".png";
    wanted.insert(file);
    ok = bakeui::SavePng(image, (dir / file).string()) && ok;
    baked.push_back({&a, std::move(image)});
  }
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string file = entry.path().filename().string();
    if (entry.path().extension() == ".png" && !wanted.count(file)) {
      std::printf("bake-ui: removing stale %s\n", entry.path().string().c_str());
      fs::remove(entry.path());
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = HUEVILLE_SOURCE_DIR;
  std::string preview;
  std::string only;  // ",name,name," to preview just those
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
      preview = argv[++i];
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = std::string(",") + argv[++i] + ",";
    } else {
      std::fprintf(stderr, "usage: bake-ui [--root DIR] [--preview FILE [--only NAME,NAME]]\n");
      return 2;
    }
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "bake-ui: %s\n", TTF_GetError());
    return 1;
  }
  std::string fontDir = (root / "assets/fonts").string();

  std::vector<bakeui::UiAsset> ui;
  bakeui::AddIcons(ui, fontDir);
  bakeui::AddDailyTiles(ui, fontDir);
  bakeui::AddPanels(ui);
  std::vector<bakeui::UiAsset> map;
  bakeui::AddMapArt(map);
  if (!preview.empty() && only == ",map,") {
    std::vector<bakeui::Baked> bakedMap;
    for (const bakeui::UiAsset& a : map) bakedMap.push_back({&a, bakeui::Render(a)});
    bool saved = bakeui::SavePng(bakeui::ComposedMap(bakedMap, fontDir), preview);
    TTF_Quit();
    return saved ? 0 : 1;
  }
  if (!preview.empty()) {
    std::vector<bakeui::Baked> big;
    for (bakeui::UiAsset& a : ui) {
      if (!only.empty() && only.find("," + a.name + ",") == std::string::npos) continue;
      a.width *= 3;
      a.height *= 3;
      a.designScale *= 3;
      a.slice.reset();
      big.push_back({&a, bakeui::Render(a)});
    }
    bool saved = bakeui::SavePng(bakeui::ContactSheet(big, {}, fontDir), preview);
    TTF_Quit();
    return saved ? 0 : 1;
  }
  std::vector<bakeui::Baked> bakedUi, bakedMap;
  bool ok = BakeInto(ui, root / "assets/ui", bakedUi);
  ok = bakeui::WriteUiJson(ui, (root / "assets/ui/ui.json").string()) && ok;
  ok = BakeInto(map, root / "assets/map", bakedMap) && ok;
  ok = bakeui::WriteMapJson(map, (root / "assets/map/map.json").string()) && ok;

  fs::create_directories(root / "docs/content");
  bakeui::RgbaImage sheet = bakeui::ContactSheet(bakedUi, bakedMap, fontDir);
  ok = bakeui::SavePng(sheet, (root / "docs/content/ui.png").string()) && ok;
  TTF_Quit();
  std::printf("bake-ui: %zu interface images, %zu map images%s\n", ui.size(), map.size(),
              ok ? "" : " (with errors)");
  return ok ? 0 : 1;
}
