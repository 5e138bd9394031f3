/*
 * Builds the first-run tutorial out of scene objects: a canvas with a dimmed backdrop, a panel
 * holding four picture pages, their text and markers, two buttons, and a separate controller
 * object. The page helpers fill their pages once, while the scene is built. BuildTutorial then
 * hands references to the finished parts to the window component, and the window to the
 * controller. The first page is refitted at each show through the window's onShow callback,
 * because the board's layout and colours can differ by then. Canvas and controller stay inactive
 * until their references are in place.
 */
#include "app/scene/tutorial_builder.h"

#include <array>
#include <vector>

#include "app/scene/canvas_layers.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/overlay_parts.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/tutorial_connection.h"
#include "game/tutorial/label_tutorial.h"
#include "game/tutorial/tutor_image.h"
#include "game/tutorial/tutorial_controller.h"
#include "game/tutorial/tutorial_window.h"

namespace app {
namespace {

using namespace overlay;

// One text per page, in the order of the pages built below. BuildTutorial copies them into the
// window, so FitFirstPage can swap the first entry there without touching this table.
constexpr std::array<engine::MessageText, 4> PAGE_TEXTS = {
    engine::Msg("Pick a number in the bar under the picture."),
    engine::Msg("Tap a tile of that number, or slide over several, to paint them."),
    engine::Msg("Spread two fingers (or turn the wheel) to zoom in on small tiles."),
    engine::Msg("Stuck? The bucket, the bomb and the magnifier lend a hand."),
};

// On a screen wider than high the palette stands beside the board.
constexpr engine::MessageText FIRST_PAGE_BESIDE = engine::Msg("Pick a number in the bar beside the picture.");

// Until a picture is open, and for a picture of fewer colours.
constexpr std::array<engine::Color, 4> SAMPLE_COLOURS = {
    engine::Color::FromBytes(240, 110, 140), engine::Color::FromBytes(120, 190, 110),
    engine::Color::FromBytes(90, 150, 230), engine::Color::FromBytes(250, 200, 80)};

// Returns the text, not the cell. The image sits on the text's parent, and PalettePage reaches it
// that way, so the text has to stay a direct child of the cell. The number is 45% of the cell's
// size: 43.2 for a cell of 96.
engine::Text& NumberCell(engine::Scene& scene, const UiAssets& assets, engine::GameObject& parent,
                         const char* name, engine::Vec2 anchor, float size, engine::Color colour,
                         const engine::Message& number) {
  engine::GameObject& cell = Place(scene, name, parent, anchor, {size, size});
  AddImage(cell, assets.Sprite("palette_cell.png"), colour);
  return AddLabel(Stretch(scene, "Number", cell), assets, number, size * 0.45f, engine::Color::White(), true);
}

// The cells of page 1, recoloured for the picture on the board.
struct PaletteCells {
  // The two lists run in parallel: FitFirstPage walks the images and uses the same index for the
  // numbers, so they must grow together.
  std::vector<engine::Ref<engine::Image>> images;
  std::vector<engine::Ref<engine::Text>> numbers;
};

// Page 1: the palette bar with the first number picked.
PaletteCells PalettePage(engine::Scene& scene, const UiAssets& assets, engine::GameObject& page) {
  PaletteCells cells;
  for (int i = 0; i < 4; ++i) {
    std::string name = "Cell_" + std::to_string(i + 1);
    // The x anchors come out at 0.14, 0.38, 0.62 and 0.86, an even row about the middle of the
    // page.
    engine::Text& number = NumberCell(
        scene, assets, page, name.c_str(), {0.14f + 0.24f * static_cast<float>(i), 0.5f}, 96,
        SAMPLE_COLOURS[static_cast<std::size_t>(i)], engine::Message::Verbatim(std::to_string(i + 1)));
    cells.numbers.emplace_back(number);
    // Climbs from the number to the cell that NumberCell put the image on. The result is
    // dereferenced unchecked, so a change to that nesting must be made here too.
    cells.images.emplace_back(*number.gameObject().parent()->GetComponent<engine::Image>());
  }
  // Stands on the first cell's anchor, 0.14. At 114 units against the cell's 96 it reaches 9 units
  // past it on each side.
  AddImage(Place(scene, "Selection", page, {0.14f, 0.5f}, {114, 114}), assets.Sprite("palette_selection.png"),
           INK);
  return cells;
}

// The first page as the player will find the board: the palette where it stands, and the first
// colours of the picture in it (numbers in white on dark colours, as the palette's own).
void FitFirstPage(game::TutorialWindow& window, const PaletteCells& cells) {
  // The tutorial can open with no board in the scene; the standard text and the sample colours
  // then serve.
  const game::Board* board = game::Board::TryInstance();
  // Written at every show, in both cases, so a text left from an earlier layout does not stay. The
  // entry must already exist: BuildTutorial fills tutorInfo before the callback can use it.
  window.tutorInfo[0] = board && board->fit().paletteAtSide() ? FIRST_PAGE_BESIDE : PAGE_TEXTS[0];
  // A board whose colour list is empty counts as having no picture. From here on a null pointer
  // means "use the samples".
  const std::vector<engine::Color>* colours =
      board && !board->tiles().colors().empty() ? &board->tiles().colors() : nullptr;
  for (std::size_t i = 0; i < cells.images.size(); ++i) {
    // With a picture of two colours, cells 0 and 1 take them, while cells 2 and 3 get a default
    // colour that is not seen, since they are switched off below. The size test also keeps the
    // index inside the picture's list.
    const engine::Color colour = !colours              ? SAMPLE_COLOURS[i]
                                 : i < colours->size() ? (*colours)[i]
                                                       : engine::Color{};
    // Switching the cell off takes its number along. The call also switches cells back on, for
    // when a picture of few colours is followed by one with more.
    if (engine::Image* image = cells.images[i].get()) {
      image->color = colour;
      image->gameObject().SetActive(!colours || i < colours->size());
    }
    // The sample colours take white numbers; the picture's own, what the palette gives them.
    if (engine::Text* number = cells.numbers[i].get())
      number->color = colours && !game::BottomButtons::IsDark(colour) ? engine::Color{0, 0, 0, 1}
                                                                      : engine::Color::White();
  }
}

// Page 2: a few tiles, the painted ones in colour, the others grey with their number.
void TilesPage(engine::Scene& scene, const UiAssets& assets, engine::GameObject& page) {
  // The numbers read row by row from the top, so the first row is 1 1 2 2.
  constexpr int GRID = 4;
  constexpr std::array<int, GRID* GRID> NUMBERS = {1, 1, 2, 2, 1, 3, 3, 2, 4, 3, 3, 4, 4, 4, 1, 1};
  for (int i = 0; i < GRID * GRID; ++i) {
    int n = NUMBERS[static_cast<std::size_t>(i)];
    // Number 1 is the one picked on the palette page, and its tiles take that cell's sample
    // colour, so the two pages tell one story. Five tiles come out painted and eleven keep their
    // number.
    bool painted = n == 1;
    std::string name = "Tile_" + std::to_string(i);
    // Centres the grid: columns run from 0.275 to 0.725, rows from 0.83 down to 0.17. The steps
    // differ because the picture is 450 by 310: 0.15 of the width is 67.5 units and 0.22 of the
    // height 68.2, which leaves nearly equal gaps between tiles of 64.
    engine::Vec2 anchor{0.5f + (static_cast<float>(i % GRID) - 1.5f) * 0.15f,
                        0.5f + (1.5f - static_cast<float>(i / GRID)) * 0.22f};
    engine::GameObject& tile = Place(scene, name.c_str(), page, anchor, {64, 64});
    AddImage(tile, {}, painted ? SAMPLE_COLOURS[0] : engine::Color::FromBytes(225, 220, 230));
    if (!painted)
      AddLabel(Stretch(scene, "Number", tile), assets, engine::Message::Verbatim(std::to_string(n)), 34,
               SOFT_INK, true);
  }
}

// A single drawing, kept in its own proportions inside a square of 250 units.
void ZoomPage(engine::Scene& scene, const UiAssets& assets, engine::GameObject& page) {
  AddImage(Place(scene, "Hint", page, {0.5f, 0.5f}, {250, 250}), assets.Sprite("zoom_hint.png"))
      .preserveAspect = true;
}

// Three icons in a row, at x anchors 0.2, 0.5 and 0.8.
void BoostersPage(engine::Scene& scene, const UiAssets& assets, engine::GameObject& page) {
  constexpr std::array<const char*, 3> ICONS = {"icon_bucket.png", "icon_bomb.png", "icon_help.png"};
  for (int i = 0; i < 3; ++i) {
    std::string name = "Booster_" + std::to_string(i + 1);
    AddImage(Place(scene, name.c_str(), page, {0.2f + 0.3f * static_cast<float>(i), 0.5f}, {120, 120}),
             assets.Sprite(ICONS[static_cast<std::size_t>(i)]))
        .preserveAspect = true;
  }
}

}  // namespace

void BuildTutorial(const SceneContext& context, const UiAssets& assets) {
  engine::Scene& scene = context.scene;

  engine::GameObject& root = overlay::Canvas(scene, "Tutorial", canvas_layers::TUTORIAL);
  // Inactive while the parts are added and wired, so the window does not become active with empty
  // references.
  root.SetActive(false);
  // The component sits on the canvas root rather than on the panel, so it stays active while the
  // background below it is switched off.
  auto& window = root.AddComponent<game::TutorialWindow>();
  engine::GameObject& background = Backdrop(scene, "Background", root, DIM);
  engine::GameObject& panel = Place(scene, "TutorialWindow", background, {0.5f, 0.5f}, {560, 900});
  Panel(panel, assets);
  panel.AddComponent<LandscapeFit>();

  engine::GameObject& imageObject = Place(scene, "Image", panel, {0.5f, 0.66f}, {450, 310});
  AddImage(imageObject, {}, engine::Color::FromBytes(247, 240, 250));
  auto& tutorImage = imageObject.AddComponent<game::TutorImage>();
  // The first entry is null because PalettePage returns its cells and so has another signature;
  // the loop calls it by name and must never reach that entry.
  void (*const pages[])(engine::Scene&, const UiAssets&, engine::GameObject&) = {nullptr, TilesPage, ZoomPage,
                                                                                 BoostersPage};
  PaletteCells cells;
  for (int i = 0; i < 4; ++i) {
    std::string name = "Page_" + std::to_string(i + 1);
    engine::GameObject& page = Stretch(scene, name.c_str(), imageObject);
    if (i == 0) {
      cells = PalettePage(scene, assets, page);
    } else {
      pages[i](scene, assets, page);
    }
    // The order in which pages are added is the order of the texts and of the markers. Each page
    // starts hidden.
    tutorImage.pages.emplace_back(page);
    page.SetActive(false);
  }

  auto& text = AddLabel(Place(scene, "Text", panel, {0.5f, 0.33f}, {470, 150}), assets, {}, 36, INK, true);

  engine::GameObject& markers = Place(scene, "Markers", panel, {0.5f, 0.2f}, {200, 40});
  for (int i = 0; i < 4; ++i) {
    std::string name = "Marker_" + std::to_string(i + 1);
    engine::GameObject& marker =
        Place(scene, name.c_str(), markers, {0.125f + 0.25f * static_cast<float>(i), 0.5f}, {26, 26});
    AddImage(marker, assets.Sprite("soft_circle.png"));
    // The marker's two colours are set here, and the marker joins the window's list in page order.
    auto& label = marker.AddComponent<game::LabelTutorial>();
    label.enableColor = engine::Color::FromBytes(240, 110, 140);
    label.disableColor = engine::Color::FromBytes(210, 200, 220);
    window.labels.emplace_back(label);
  }

  auto& next = LabelButton(scene, assets, "NextButton", panel, {0.5f, 0.095f}, {300, 104},
                           "button_primary.png", engine::MsgC("button", "Next"));
  auto& close = IconButton(scene, assets, "CloseButton", panel, {0.9f, 0.93f}, 90, "icon_close.png");

  window.background = engine::Ref<engine::GameObject>(background);
  window.substrate = engine::Ref<engine::GameObject>(panel);
  window.nextButton = engine::Ref<engine::Button>(next);
  // Relies on the button having a child named "Label" that carries the text; neither lookup is
  // checked.
  window.nextButtonText =
      engine::Ref<engine::Text>(next.gameObject().FindChild("Label")->GetComponent<engine::Text>());
  window.closeButton = engine::Ref<engine::Button>(close);
  window.tutorImage = engine::Ref<game::TutorImage>(tutorImage);
  window.tutorText = engine::Ref<engine::Text>(text);
  window.tutorInfo.assign(PAGE_TEXTS.begin(), PAGE_TEXTS.end());
  // The callback keeps a Ref and tests it, so a call after the window is gone does nothing. The
  // cells are copied in because the local ones end with this function.
  engine::Ref<game::TutorialWindow> windowRef(window);
  window.onShow = [windowRef, cells] {
    if (game::TutorialWindow* w = windowRef.get()) FitFirstPage(*w, cells);
  };
  // Swipes are measured in the world units of the board's camera, which the tutorial lies over.
  for (engine::GameObject* object : scene.FindAllByPathSuffix("BoardCamera", false))
    if (auto* camera = object->GetComponent<engine::Camera>())
      window.mainCamera = engine::Ref<engine::Camera>(camera);
  // Rests below the bottom of the screen; showing slides it up to the middle.
  panel.transform().SetLocalPosition({0, -engine::Canvas::REFERENCE_HEIGHT, 0});
  // Hides the panel as well, which is its child. The root can then be activated without anything
  // of the tutorial showing.
  background.SetActive(false);
  root.SetActive(true);

  // Comes after the window, which it refers to, and follows the same pattern: the object is
  // activated once the window is set and ConnectTutorial has run.
  engine::GameObject& controllerObject = scene.CreateObject("TutorialController");
  controllerObject.SetActive(false);
  auto& controller = controllerObject.AddComponent<game::TutorialController>();
  controller.tutorWindow = engine::Ref<game::TutorialWindow>(window);
  game::ConnectTutorial(controller);
  controllerObject.SetActive(true);
}

}  // namespace app
