/*
 * Walks the object tree below a canvas in three ways: to lay out rectangles, to draw graphics and
 * to collect hits under a screen point. Each walk reads a node's parts through PartsOf and turns
 * back at another enabled canvas, which runs its own walks. Drawing and hit testing share one
 * world-to-screen matrix, the canvas-to-screen mapping after the world-to-canvas one, so what is
 * seen and what is hit line up. Enabling a canvas enters it in the registry and the renderer;
 * disabling takes it out of both.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/math/rect_bounds.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_batch.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// What one interface object carries, found in a single pass over its components.
struct NodeParts {
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
  Mask* mask = nullptr;
  RectTransform* rect = nullptr;
  LayoutController* layout = nullptr;
  ContentSizeFitter* fitter = nullptr;
  bool nestedCanvas = false;
};

template <class T>
T* IfEnabled(T* c) {
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

// An object without a RectTransform yields no parts, so it is neither drawn nor hit itself, though
// the walks still go on to its children. A disabled part counts as absent. The root is exempt from
// the nested test because drawing and raycasts start on its own object.
NodeParts PartsOf(const GameObject& o, const Canvas& root) {
  NodeParts parts;
  parts.rect = o.GetComponent<RectTransform>();
  if (!parts.rect) return parts;
  const RectTransform::Parts& p = parts.rect->parts();
  parts.graphic = IfEnabled(p.graphic);
  parts.group = IfEnabled(p.group);
  parts.mask = IfEnabled(p.mask);
  parts.layout = IfEnabled(p.layout);
  parts.fitter = IfEnabled(p.fitter);
  parts.nestedCanvas = p.canvas && p.canvas != &root && p.canvas->isActiveAndEnabled();
  return parts;
}

// Tests only the object's own active flag, so ForceUpdate can lay out a canvas whose object or
// ancestors are inactive.
void LayoutNode(GameObject& o, const Canvas& root) {
  if (!o.activeSelf() || o.IsDestroyed()) return;
  NodeParts parts = PartsOf(o, root);
  if (parts.nestedCanvas) return;
  if (parts.rect) {
    // The order matters: the fitter runs before the rectangle is recalculated, the layout works
    // from the new rectangle, and the children come last because theirs derive from it.
    if (parts.fitter) parts.fitter->Fit();
    parts.rect->Recalculate();
    if (parts.layout) parts.layout->ApplyLayout(*parts.rect);
  }
  for (auto& child : o.children()) LayoutNode(*child, root);
}

void DrawNode(GameObject& o, const Canvas& root, const Affine& worldToScreen, float alpha, CanvasBatch& batch,
              UiMesh& scratch) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  NodeParts parts = PartsOf(o, root);
  if (parts.nestedCanvas) return;
  // Alpha is passed by value, so groups multiply downwards (0.5 inside 0.5 draws at 0.25) and
  // siblings are unaffected.
  if (parts.group) alpha *= parts.group->groupAlpha;
  // Nothing below a fully transparent group can show.
  if (alpha <= 0) return;
  Affine toScreen = worldToScreen * o.transform().WorldMatrix();
  // Culling drops the whole subtree, including children that reach outside this rectangle.
  if (parts.rect && parts.rect->cullOutsideRect &&
      !TransformRect(toScreen, parts.rect->rect()).Overlaps(batch.visibleArea()))
    return;
  if (parts.graphic && (!parts.mask || parts.mask->showMaskGraphic)) {
    scratch.Clear();
    parts.graphic->Populate(scratch);
    batch.Add(parts.graphic->mainTexture(), scratch, toScreen, parts.graphic->tint, alpha);
  }
  bool clip = parts.mask && parts.rect;
  // Pushed after the object's own graphic is added, so a mask clips its children and not itself.
  // The pop below must match it, or later siblings would be clipped too.
  if (clip) batch.PushClip(TransformRect(toScreen, parts.rect->rect()));
  for (auto& child : o.children()) DrawNode(*child, root, worldToScreen, alpha, batch, scratch);
  if (clip) batch.PopClip();
}

// Appends hits topmost first: children in reverse order, then the object itself. Group alpha is
// not consulted, so a transparent group still takes hits unless blocksRaycasts is off.
void RaycastNode(const GameObject& o, const Canvas& root, const Affine& worldToScreen, Vec2 screen,
                 std::vector<Graphic*>& out) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  NodeParts parts = PartsOf(o, root);
  if (parts.nestedCanvas) return;
  if (parts.group && !parts.group->blocksRaycasts) return;
  Affine toScreen = worldToScreen * o.transform().WorldMatrix();
  Vec2 local = toScreen.Inverse().Apply(screen);
  // A point outside the mask rules out the children only; the object's own graphic is still
  // tested.
  bool insideMask = !(parts.mask && parts.rect) || parts.rect->rect().Contains(local);
  // Children are drawn after (over) their parent, the last child topmost.
  if (insideMask) {
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      RaycastNode(**it, root, worldToScreen, screen, out);
  }
  if (parts.graphic && parts.graphic->raycastTarget && parts.graphic->HitTest(local))
    out.push_back(parts.graphic);
}

}  // namespace

void Canvas::Awake() {
  rectTransform_ = &RectTransform::Of(gameObject());
  rectTransform_->parts().canvas = this;
  rectTransform_->SetCanvasRect(size());
}

void Canvas::OnDestroy() {
  // Clears the entry only if it still names this canvas, so one set by another canvas stays.
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->parts().canvas == this)
    rt->parts().canvas = nullptr;
}

void Canvas::OnEnable() {
  auto& registry = CanvasRegistry::Of(scene());
  registry.Add(*this);
  // A fresh number on every enable puts a re-enabled canvas above others of equal sortingOrder.
  enableOrder_ = registry.NextOrder();
  AttachToRenderer(true);
}

void Canvas::OnDisable() {
  if (auto* registry = scene().GetService<CanvasRegistry>()) registry->Remove(*this);
  AttachToRenderer(false);
}

Vec2 Canvas::ScreenPixels() const {
  if (const Screen* s = scene().GetService<Screen>()) return s->size();
  return Screen{}.size();
}

Vec2 Canvas::SizeFor(Vec2 px) {
  // A height of zero counts as 1, which keeps the divisions below defined.
  float h = px.y > 0 ? px.y : 1;
  // Compared without dividing, so a screen of exactly 9:16 is on the wide side.
  if (px.x > 0 && px.x * REFERENCE_HEIGHT < MIN_WIDTH * h) return {MIN_WIDTH, h / px.x * MIN_WIDTH};
  return {px.x / h * REFERENCE_HEIGHT, REFERENCE_HEIGHT};
}

Vec2 Canvas::size() const {
  return SizeFor(ScreenPixels());
}

float Canvas::unitPixels() const {
  Vec2 px = ScreenPixels();
  return px.y / SizeFor(px).y;
}

Rect Canvas::ScreenBounds() const {
  Vec2 px = ScreenPixels();
  return {0, 0, px.x, px.y};
}

// Scales by unitPixels and flips y. On 1080 x 2400 a unit is 1.5 pixels, so canvas y 0 maps to
// 2400 (the bottom edge) and y 1600 to 0 (the top).
Affine Canvas::CanvasToScreen() const {
  Affine m;
  float u = unitPixels();
  m.a = u;
  m.d = -u;
  m.ty = ScreenPixels().y;
  return m;
}

// Undoes the canvas object's own transform, then moves the rectangle's lower corner to the origin:
// a rectangle starting at x -360 is shifted by +360.
Affine Canvas::WorldToCanvas() const {
  Affine shift;
  Rect r = rectTransform_ ? rectTransform_->rect() : Rect{};
  shift.tx = -r.x;
  shift.ty = -r.y;
  return shift * transform().WorldMatrix().Inverse();
}

void Canvas::ForceUpdate() {
  if (!rectTransform_) return;
  rectTransform_->SetCanvasRect(size());
  for (auto& child : gameObject().children()) LayoutNode(*child, *this);
}

void Canvas::Raycast(Vec2 screen, std::vector<Graphic*>& out) const {
  if (!isActiveAndEnabled()) return;
  RaycastNode(gameObject(), *this, CanvasToScreen() * WorldToCanvas(), screen, out);
}

void Canvas::DrawOverlay(Graphics& graphics) {
  if (!isActiveAndEnabled()) return;
  CanvasBatch batch(graphics);
  // With no clip pushed, these bounds are what cullOutsideRect is tested against.
  batch.SetBounds(ScreenBounds());
  UiMesh scratch;
  DrawNode(gameObject(), *this, CanvasToScreen() * WorldToCanvas(), 1.0f, batch, scratch);
  batch.Flush();
}

// The flag makes repeated calls harmless: the canvas is added once and removed only if it was
// added.
void Canvas::AttachToRenderer(bool attach) {
  if (attach == attachedToRenderer_) return;
  attachedToRenderer_ = attach;
  Renderer& renderer = Renderer::Get(scene());
  if (attach)
    renderer.AddOverlay(this);
  else
    renderer.RemoveOverlay(this);
}

}  // namespace engine
