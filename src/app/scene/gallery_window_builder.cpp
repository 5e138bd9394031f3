/*
 * Builds the in-game photo picker: a panel with a title, a scrolling grid of thumbnails, a text
 * for the empty case and a cancel button. The InGameGallery service gets references to these parts
 * and a function that makes one thumbnail at a time. While the panel is active, GalleryFit matches
 * its width, column count and cell size to the screen. The window is left hidden, and the service
 * is returned to the caller.
 */
#include "app/scene/gallery_window_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/scene/canvas_layers.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "app/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "services/gallery/in_game_gallery.h"

namespace app {
namespace {

constexpr engine::Vec2 PANEL_SIZE{680, 1160};
constexpr float GAP = 12;
constexpr engine::Color WAITING = engine::Color::FromBytes(226, 218, 236);
// The thumbnails' side the columns are counted for, in canvas units; never fewer than three.
constexpr float TARGET_CELL = 300;
constexpr int MIN_COLUMNS = 3;
// The panel's share of a wide screen's width (never narrower than on an upright screen).
constexpr float WIDE_SHARE = 0.7f;
// Used twice, to inset the scrolling view and to work out the cell size. Both must use the same
// value, or the columns no longer fill the view's width.
constexpr float VIEW_MARGIN = 60;

// Lays the gallery out for the screen: wider on a wide screen, and its thumbnails in as many
// columns of about TARGET_CELL as its width holds, filling it from edge to edge.
class GalleryFit : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> panel;
  engine::Ref<engine::GridLayoutGroup> grid;

 protected:
  void OnEnable() override { Apply(); }
  // Checked each frame, so a resized or turned screen is followed while the window is open.
  void Update() override { Apply(); }

 private:
  // Works from the outside in: panel width, then column count, then cell size. On a canvas 1600
  // wide the panel takes 1120, leaving 1060 inside; 1060 / 300 rounds to 4 columns, and three gaps
  // of 12 leave cells of 256. Upright, 620 inside would round to 2 columns, so the minimum of 3
  // applies and cells are about 199.
  void Apply() {
    const engine::Screen* screen = scene().GetService<engine::Screen>();
    engine::RectTransform* rect = panel.get();
    engine::GridLayoutGroup* layout = grid.get();
    // The references are assigned after the component is added, so an early call can find them
    // empty; it does nothing and a later frame does the work.
    if (!screen || screen->height <= 0 || !rect || !layout) return;
    const float canvasWidth = engine::Canvas::SizeFor(screen->size()).x;
    const float width =
        screen->width > screen->height ? std::max(PANEL_SIZE.x, WIDE_SHARE * canvasWidth) : PANEL_SIZE.x;
    // Each value is written only when it differs. The same screen computes exactly the same
    // numbers, so comparing floats directly is enough and an unchanged screen causes no writes.
    if (rect->sizeDelta().x != width) rect->SetSizeDelta({width, PANEL_SIZE.y});
    const float inner = width - VIEW_MARGIN;
    const int columns = std::max(MIN_COLUMNS, static_cast<int>(std::lround(inner / TARGET_CELL)));
    const float cell = (inner - GAP * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    if (layout->columns != columns) layout->columns = columns;
    if (layout->cellSize.x != cell) layout->cellSize = {cell, cell};
  }
};

}  // namespace

services::InGameGallery& BuildGalleryWindow(const SceneContext& context, const UiAssets& assets) {
  using namespace window_parts;
  engine::Scene& scene = context.scene;

  engine::GameObject& root = scene.CreateObject("GalleryWindow");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::GALLERY;
  engine::GameObject& backdrop = Backdrop(scene, "GalleryWindowBackground", root);
  engine::GameObject& panel = Panel(scene, "Panel", backdrop, assets, {0.5f, 0.5f}, PANEL_SIZE);

  engine::GameObject& titleObject = Place(scene, "Title", panel, {0.5f, 1}, {600, 80});
  engine::RectTransform::Of(titleObject).SetAnchoredPosition({0, -70});
  engine::Text& title = AddLabel(titleObject, assets, {}, 50, INK);

  // The scrolling grid between the title and the cancel button.
  engine::GameObject& view = scene.CreateObject("Thumbnails", &panel);
  auto& viewRect = engine::RectTransform::Of(view);
  viewRect.SetAnchors({0, 0}, {1, 1});
  // Width follows the panel as GalleryFit changes it; the height is 1160 - 300 = 860 units, the
  // rest being left for the title and the cancel button.
  viewRect.SetSizeDelta({-VIEW_MARGIN, -300});
  viewRect.SetAnchoredPosition({0, 10});
  auto& viewImage = view.AddComponent<engine::Image>();
  // Nearly transparent, with alpha 1 of 255: it gives the mask its shape without being seen.
  viewImage.color = engine::Color::FromBytes(255, 255, 255, 1);
  view.AddComponent<engine::Mask>().showMaskGraphic = false;
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.horizontal = false;

  engine::GameObject& content = scene.CreateObject("Grid", &view);
  auto& contentRect = engine::RectTransform::Of(content);
  // Pinned to the view's top edge with its pivot there, so the grid grows downwards as rows are
  // added. The width is the view's own and the height comes from the ContentSizeFitter.
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 0});
  auto& grid = content.AddComponent<engine::GridLayoutGroup>();
  grid.spacing = {GAP, GAP};
  content.AddComponent<engine::ContentSizeFitter>().fitHeight = true;
  scroll.content = contentRect;
  auto& fit = panel.AddComponent<GalleryFit>();
  fit.panel = engine::RectTransform::Of(panel);
  fit.grid = engine::Ref<engine::GridLayoutGroup>(grid);

  engine::GameObject& emptyObject = Place(scene, "EmptyText", panel, {0.5f, 0.5f}, {600, 80});
  engine::Text& empty = AddLabel(emptyObject, assets, {}, 34, SOFT_INK);
  empty.wrap = true;
  emptyObject.SetActive(false);

  engine::Button& cancel = TextButton(scene, "CancelButton", panel, assets, "button_secondary.png",
                                      engine::Msg("Cancel"), {0.5f, 0}, {320, 110});
  engine::RectTransform::Of(cancel.gameObject()).SetAnchoredPosition({0, 100});

  // Kept apart from the window's root, so the service stays active while the window is hidden.
  engine::GameObject& holder = scene.CreateObject("Gallery");
  auto& gallery = holder.AddComponent<services::InGameGallery>();
  gallery.window = engine::Ref<engine::GameObject>(&root);
  gallery.title = title;
  gallery.grid = contentRect;
  gallery.emptyText = empty;
  gallery.cancelButton = cancel;
  gallery.settingsFolder = context.settings.Section("gallery").value("folder", "");
#ifdef __EMSCRIPTEN__
  // In a browser build the page's file picker is used unless the program runs headless.
  gallery.usePageFilePicker = !context.headless;
#endif
  // Runs later, whenever the gallery needs a cell. The assets are copied in because the caller's
  // object may be gone by then, while the scene is held by reference and must outlive the gallery.
  // The returned image is the picture inside the card; the button is on the card, its parent.
  gallery.makeItem = [&scene, assets](engine::GameObject& parent, int index) -> engine::Image& {
    engine::GameObject& item = scene.CreateObject("GalleryItem_" + std::to_string(index), &parent);
    engine::RectTransform::Of(item);
    AddCard(item, assets, engine::Color::White());
    auto& button = item.AddComponent<engine::Button>();
    button.feedback = engine::Button::Feedback::Scale;
    engine::GameObject& picture = Stretch(scene, "Thumbnail", item);
    // Inside the card art's rounded edge and shadow.
    engine::RectTransform::Of(picture).SetSizeDelta({-40, -40});
    auto& image = picture.AddComponent<engine::Image>();
    // A plain tint, as no sprite is set here. The picture takes no taps, so they reach the card's
    // button.
    image.color = WAITING;
    image.raycastTarget = false;
    return image;
  };
  root.SetActive(false);
  return gallery;
}

}  // namespace app
