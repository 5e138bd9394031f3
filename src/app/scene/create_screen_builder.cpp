/*
 * Builds the view in which a photo is panned, zoomed and given a grid, and wires its controls to
 * the CreateManager it returns. Drags move an undrawn photo rectangle inside a clipped frame, and
 * each drag, zoom click or slider step is passed on to the manager, which holds the images that
 * show the crop and the preview. A second component, CreateScreenFit, moves the same parts between
 * an upright and a landscape layout when the screen's shape changes. The upright positions are
 * recorded from the finished parts, so that step has to follow all the placing.
 */
#include "app/scene/create_screen_builder.h"

#include <optional>
#include <tuple>
#include <vector>

#include "app/scene/board_hud_builder.h"
#include "app/scene/canvas_layers.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/create/create_manager.h"

namespace app {
namespace {

constexpr engine::Color PAPER = engine::Color::FromBytes(246, 240, 250);
constexpr engine::Color FRAME_EDGE = engine::Color::FromBytes(112, 82, 168);
constexpr engine::Color PREVIEW_BACK = engine::Color::FromBytes(232, 226, 240);
// The frame is 200 x 200 of its own units (one per photo pixel at zoom 1), drawn this much larger.
constexpr float FRAME_DRAW_SCALE = 2.4f;
// Counted on both sides: the upright edge card is 200 * 2.4 + 2 * 8 = 496 units a side.
constexpr float FRAME_EDGE_WIDTH = 8;
constexpr float PREVIEW_SIDE = 270;

// On a wide screen the edit view takes the whole width: the frame, larger, on the left (over 60 %
// of the height), the preview, zoom, grid slider and Apply on the right. An upright screen keeps
// the phone column as it was built.
class CreateScreenFit : public engine::Component {
 public:
  // One part's landscape place. Its upright counterpart sits at the same index in upright_, so the
  // two lists must stay equally long and in the same order.
  struct Place {
    engine::Ref<engine::RectTransform> rect;
    engine::Vec2 anchor;  // landscape: of the whole screen
    engine::Vec2 position;
  };
  engine::Ref<engine::RectTransform> column;
  engine::Ref<engine::GameObject> frame, frameEdge;
  std::vector<Place> wide;
  // In landscape the frame is drawn 200 * 4.2 = 840 units a side, against 480 upright.
  float wideFrameScale = 4.2f;

  // Takes the upright layout from the parts as they stand.
  void KeepUpright() {
    // Call this once wide is filled and the parts stand in their upright places. A part that is
    // already gone adds no entry, which leaves the lists unequal, and Apply then does nothing.
    // Only anchorMin is kept, so each part must be anchored to a single point.
    upright_.clear();
    for (const Place& p : wide)
      if (engine::RectTransform* r = p.rect.get())
        upright_.push_back({r->anchorMin(), r->anchoredPosition()});
  }

 protected:
  // Applying on enable puts the right layout in place as the view appears; the check in Update
  // then catches a window resized or a device turned while it is open.
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply() {
    const engine::Screen* screen = scene().GetService<engine::Screen>();
    // Also covers the time during building, when the component exists but its lists are still
    // empty or unequal.
    if (!screen || wide.empty() || upright_.size() != wide.size()) return;
    // A square screen counts as upright.
    const bool landscape = screen->width > screen->height;
    // applied_ is empty at first, so the first pass does its work whichever shape it finds. Later
    // frames stop here until the shape changes.
    if (applied_ && *applied_ == landscape) return;
    applied_ = landscape;
    if (engine::RectTransform* c = column.get()) {
      // With anchors in opposite corners the size delta is added to the parent's size, so zero
      // fills the screen. With both anchors at the centre it is the size itself, 720 x 1280.
      c->SetAnchors(landscape ? engine::Vec2{0, 0} : engine::Vec2{0.5f, 0.5f},
                    landscape ? engine::Vec2{1, 1} : engine::Vec2{0.5f, 0.5f});
      c->SetSizeDelta(landscape ? engine::Vec2{0, 0} : engine::Vec2{720, 1280});
      c->SetAnchoredPosition({0, 0});
    }
    for (std::size_t i = 0; i < wide.size(); ++i) {
      engine::RectTransform* r = wide[i].rect.get();
      if (!r) continue;
      const engine::Vec2 anchor = landscape ? wide[i].anchor : upright_[i].anchor;
      // Both anchors go to the same point, so a part keeps its own size and only its place
      // changes.
      r->SetAnchors(anchor, anchor);
      r->SetAnchoredPosition(landscape ? wide[i].position : upright_[i].position);
    }
    const float scale = landscape ? wideFrameScale : FRAME_DRAW_SCALE;
    if (engine::GameObject* f = frame.get()) f->transform().SetLocalScale({scale, scale, 1});
    if (engine::GameObject* e = frameEdge.get()) {
      // The edge card is resized, not scaled, so its border stays 8 units wide: 496 a side at
      // scale 2.4 and 856 at 4.2.
      const float side = game::FRAME_SIZE * scale + 2 * FRAME_EDGE_WIDTH;
      engine::RectTransform::Of(*e).SetSizeDelta({side, side});
    }
  }

  struct Upright {
    engine::Vec2 anchor, position;
  };
  // Upright places, index for index with wide.
  std::vector<Upright> upright_;
  // The layout now in force, true for landscape; empty until one has been applied.
  std::optional<bool> applied_;
};

engine::GameObject& Column(engine::Scene& scene, engine::GameObject& root) {
  // A phone-shaped column, centred; wide screens show paper either side.
  engine::GameObject& column = window_parts::Place(scene, "Column", root, {0.5f, 0.5f}, {720, 1280});
  return column;
}

engine::Button& RoundButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                            const UiAssets& assets, const engine::Message& text, engine::Vec2 anchor,
                            engine::Vec2 offset) {
  // The button is placed by its anchor first and then shifted by the offset, so two buttons can
  // share an anchor and stand on either side of it.
  engine::Button& button =
      window_parts::TextButton(scene, name, parent, assets, "button_secondary.png", text, anchor, {120, 120});
  engine::RectTransform::Of(button.gameObject()).SetAnchoredPosition(offset);
  if (auto* label = button.gameObject().FindChild("Label")->GetComponent<engine::Text>())
    label->fontSize = 80;
  return button;
}

}  // namespace

// Lays everything out upright, records that layout, and only then hides the root and adds the
// manager. The callbacks come last because they need a Ref to the manager.
game::CreateManager& BuildCreateScreen(const SceneContext& context, const UiAssets& assets) {
  using namespace window_parts;
  engine::Scene& scene = context.scene;
  engine::GameObject& root = scene.CreateObject("CreateScreen");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::CREATE_SCREEN;
  auto& paper = Stretch(scene, "Background", root).AddComponent<engine::Image>();
  paper.color = PAPER;
  engine::GameObject& column = Column(scene, root);

  // Its click is not connected here. BuildCreate finds the button by the path "Column/BackButton",
  // so neither name can change alone.
  engine::Button& back = board_hud::BuildBackButton(scene, assets, column);
  engine::GameObject& titleObject = Place(scene, "Title", column, {0.5f, 1}, {420, 90});
  // Below the top row, where the gold display sits at home.
  engine::RectTransform::Of(titleObject).SetAnchoredPosition({0, -165});
  AddLabel(titleObject, assets, engine::Msg("New picture"), 52, INK);

  // The frame: a coloured edge, then the 200-unit frame drawn larger, which clips the photo and
  // pans it with a scroll view clamped so that the frame never leaves the photo.
  const float drawn = game::FRAME_SIZE * FRAME_DRAW_SCALE;
  engine::GameObject& edge = Place(scene, "FrameEdge", column, {0.5f, 1},
                                   {drawn + 2 * FRAME_EDGE_WIDTH, drawn + 2 * FRAME_EDGE_WIDTH});
  // Half the drawn side and the edge width are taken off so that the card's top stays 230 below
  // the column's top: 230 + 240 + 8 = 478 down to its centre.
  engine::RectTransform::Of(edge).SetAnchoredPosition({0, -230 - drawn / 2 - FRAME_EDGE_WIDTH});
  auto& edgeImage = AddCard(edge, assets, FRAME_EDGE);
  edgeImage.raycastTarget = false;
  // A child of the edge card, so moving the edge between layouts carries the frame, photo and crop
  // along.
  engine::GameObject& frame = Place(scene, "Frame", edge, {0.5f, 0.5f}, {game::FRAME_SIZE, game::FRAME_SIZE});
  // The scale applies to the children as well, so the photo and crop inside can be measured in
  // frame units whichever layout is in force.
  frame.transform().SetLocalScale({FRAME_DRAW_SCALE, FRAME_DRAW_SCALE, 1});
  auto& frameImage = frame.AddComponent<engine::Image>();
  frameImage.color = PREVIEW_BACK;
  frame.AddComponent<engine::Mask>();
  auto& scroll = frame.AddComponent<engine::ScrollRect>();
  scroll.movementType = engine::ScrollRect::MovementType::Clamped;
  // The crop follows drag events only: no gliding on after the finger lifts.
  scroll.inertia = false;

  engine::GameObject& photo = scene.CreateObject("Photo", &frame);
  auto& photoRect = engine::RectTransform::Of(photo);
  // Anchors and pivot all lie at the bottom left, so the photo's position is its offset from the
  // frame's corner and its size delta is its plain size.
  photoRect.SetAnchors({0, 0}, {0, 0});
  photoRect.SetPivot({0, 0});
  photoRect.SetSizeDelta({game::FRAME_SIZE, game::FRAME_SIZE});
  auto& photoImage = photo.AddComponent<engine::Image>();
  // Neither the photo nor the crop takes pointer events, which leaves drags to the frame that
  // carries the scroll view.
  photoImage.raycastTarget = false;
  scroll.content = photoRect;
  // What the frame shows: the crop, drawn over the (undrawn) photo that the scroll view moves.
  engine::GameObject& crop = Stretch(scene, "FrameView", frame);
  auto& cropImage = crop.AddComponent<engine::Image>();
  cropImage.raycastTarget = false;

  // The gray preview between the zoom buttons.
  engine::GameObject& previewBack =
      Place(scene, "PreviewBack", column, {0.5f, 0}, {PREVIEW_SIDE + 16, PREVIEW_SIDE + 16});
  engine::RectTransform::Of(previewBack).SetAnchoredPosition({0, 390});
  AddCard(previewBack, assets, engine::Color::White()).raycastTarget = false;
  engine::GameObject& previewObject =
      Place(scene, "Preview", previewBack, {0.5f, 0.5f}, {PREVIEW_SIDE, PREVIEW_SIDE});
  auto& preview = previewObject.AddComponent<engine::Image>();
  preview.raycastTarget = false;
  // Keeps a preview that is not square from being stretched to the square area.
  preview.preserveAspect = true;

  engine::Button& zoomOut = RoundButton(scene, "ZoomOutButton", column, assets,
                                        engine::Message::Verbatim("-"), {0.5f, 0}, {-250, 390});
  engine::Button& zoomIn = RoundButton(scene, "ZoomInButton", column, assets, engine::Message::Verbatim("+"),
                                       {0.5f, 0}, {250, 390});

  // The grid slider: coarse at the left end, fine at the right.
  engine::GameObject& sliderObject = Place(scene, "GridSlider", column, {0.5f, 0}, {400, 56});
  engine::RectTransform::Of(sliderObject).SetAnchoredPosition({0, 200});
  auto& track = sliderObject.AddComponent<engine::Image>();
  track.sprite = assets.Sprite("progress_background.png");
  track.type = engine::Image::Type::Sliced;
  auto& slider = sliderObject.AddComponent<engine::Slider>();
  // Whole steps from 2 to 10 give nine stops. At 4, for example, a cell is 2 + 10 - 4 = 8 units
  // wide, which makes 200 / 8 = 25 cells a side.
  slider.wholeNumbers = true;
  engine::GameObject& fill = Stretch(scene, "Fill", sliderObject);
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.sprite = assets.Sprite("progress_fill.png");
  fillImage.type = engine::Image::Type::Sliced;
  fillImage.raycastTarget = false;
  slider.fillRect = engine::RectTransform::Of(fill);
  slider.SetMinValue(GRID_SLIDER_MIN);
  slider.SetMaxValue(GRID_SLIDER_MAX);
  // The names matter: the landscape list below finds both labels through them.
  for (auto [name, text, x] : {std::tuple{"CoarseLabel", engine::Msg("Coarse"), -290.0f},
                               std::tuple{"FineLabel", engine::Msg("Fine"), 290.0f}}) {
    engine::GameObject& label = Place(scene, name, column, {0.5f, 0}, {200, 56});
    engine::RectTransform::Of(label).SetAnchoredPosition({x, 200});
    AddLabel(label, assets, text, 34, SOFT_INK);
  }

  engine::Button& apply = TextButton(scene, "ApplyButton", column, assets, "button_primary.png",
                                     engine::Msg("Apply"), {0.5f, 0}, {360, 120});
  engine::RectTransform::Of(apply.gameObject()).SetAnchoredPosition({0, 90});

  auto& fit = root.AddComponent<CreateScreenFit>();
  fit.column = engine::RectTransform::Of(column);
  fit.frame = engine::Ref<engine::GameObject>(frame);
  fit.frameEdge = engine::Ref<engine::GameObject>(edge);
  // Adds a part to the landscape list. It holds fit by reference, which is fine because it is used
  // only within this function.
  const auto wide = [&fit](engine::GameObject& o, engine::Vec2 anchor, engine::Vec2 position) {
    fit.wide.push_back({engine::RectTransform::Of(o), anchor, position});
  };
  // Fractions of the whole screen, since the column fills it in landscape. The offsets that follow
  // are counted from these points.
  constexpr engine::Vec2 LEFT{0.29f, 0.5f}, RIGHT{0.76f, 0.5f};
  wide(titleObject, {0.29f, 1}, {0, -85});
  // Only the edge is listed, not the frame, because the frame is its child and stays centred in
  // it. The preview goes along with its back card in the same way.
  wide(edge, LEFT, {0, -30});
  wide(previewBack, RIGHT, {0, 200});
  wide(zoomOut.gameObject(), RIGHT, {-250, 200});
  wide(zoomIn.gameObject(), RIGHT, {250, 200});
  wide(sliderObject, RIGHT, {0, -90});
  wide(*column.FindChild("CoarseLabel"), RIGHT, {-290, -90});
  wide(*column.FindChild("FineLabel"), RIGHT, {290, -90});
  wide(apply.gameObject(), RIGHT, {0, -260});
  // Has to follow the last entry of the list; a part added later would make the lists unequal and
  // stop the layout from switching.
  fit.KeepUpright();

  // The manager last, once its parts exist; it resets whenever the screen is shown.
  root.SetActive(false);
  auto& manager = root.AddComponent<game::CreateManager>();
  manager.image = photoImage;
  manager.frameView = cropImage;
  manager.preview = preview;
  manager.applyButton = apply;
  manager.slider = slider;
  manager.dataFolder = context.dataDir;

  // The listeners share this Ref and test it on each call, so an event arriving after the manager
  // is gone does nothing.
  engine::Ref<game::CreateManager> ref(manager);
  zoomIn.onClick.AddListener(zoomIn, [ref] {
    if (auto* m = ref.get()) m->Zoom(true);
  });
  zoomOut.onClick.AddListener(zoomOut, [ref] {
    if (auto* m = ref.get()) m->Zoom(false);
  });
  scroll.onDrag.AddListener(scroll, [ref](const engine::PointerEventData&) {
    if (auto* m = ref.get()) m->OnDrag();
  });
  slider.onValueChanged.AddListener(slider, [ref](float) {
    if (auto* m = ref.get()) m->OnSliderChanged();
  });
  apply.onClick.AddListener(apply, [ref] {
    // The button's state is asked again here, so a click that arrives while Apply is switched off
    // starts nothing.
    if (auto* m = ref.get(); m && m->applyButton && m->applyButton->interactable) m->Apply();
  });
  (void)back;
  return manager;
}

}  // namespace app
