/*
 * Turns each frame's pointer input into calls on interface handlers, then passes the frame on to
 * the world colliders. Process runs the stages in a fixed order, and a press leaves behind the
 * pressed object, the drag target and the click eligibility that later frames use until release.
 * Both objects are held through Ref and looked up again at each stage, since handlers may destroy
 * them. Raycasts go through the scene's registered canvases and share one scratch list.
 */
#include "engine/ui/event_system.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/collider_world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// A component whose PointerGate refuses the pointer counts as no handler at all, so the search
// moves on to its ancestors.
bool Accepts(Component& c) {
  if (!c.isActiveAndEnabled()) return false;
  auto* gate = dynamic_cast<PointerGate*>(&c);
  return !gate || gate->AcceptsPointer();
}

template <class Handler>
bool Handles(const GameObject& o) {
  for (auto& c : o.components())
    if (dynamic_cast<Handler*>(c.get()) && Accepts(*c)) return true;
  return false;
}

// The hit object or its nearest ancestor that handles the event.
template <class Handler>
GameObject* FindHandler(GameObject* o) {
  for (; o; o = o->parent())
    if (Handles<Handler>(*o)) return o;
  return nullptr;
}

// Calls every accepting handler on the object, not just the first. Accepts is asked right before
// each call, so a handler disabled by an earlier one is skipped.
template <class Handler, class Fn>
void Execute(GameObject* o, Fn&& fn) {
  if (!o) return;
  // A handler may add or remove components (or destroy the object): walk a copy.
  auto components = o->components();
  for (auto& c : components)
    if (auto* h = dynamic_cast<Handler*>(c.get()); h && Accepts(*c)) fn(*h);
}

}  // namespace

EventSystem& EventSystem::Install(Scene& scene) {
  // Returning early keeps the two frame systems from being added twice, which would process each
  // press twice.
  if (auto* existing = scene.GetService<EventSystem>()) return *existing;
  Input& input = Input::Install(scene);
  ColliderWorld& world = ColliderWorld::Of(scene);
  CanvasRegistry& canvases = CanvasRegistry::Of(scene);
  EventSystem& events = scene.AddService(std::make_unique<EventSystem>(scene, input, world));
  scene.AddSystem(FramePhase::Input, [&events] { events.Process(); });
  scene.AddSystem(FramePhase::Late, [&canvases] { canvases.LayoutAll(); });
  return events;
}

// Converts canvas units to pixels. On 1080 x 2400 the canvas is 1600 units high, so 10 units are
// 10 * 2400 / 1600 = 15 pixels.
float EventSystem::DragThresholdPixels() const {
  const Screen* s = scene_.GetService<Screen>();
  const Vec2 pixels = s ? s->size() : Screen{}.size();
  return dragThreshold * pixels.y / Canvas::SizeFor(pixels).y;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<Graphic*>& out) const {
  // Cleared here because each canvas appends its hits.
  out.clear();
  if (auto* canvases = scene_.GetService<CanvasRegistry>())
    for (Canvas* c : canvases->TopmostFirst()) c->Raycast(screen, out);
}

Graphic* EventSystem::Raycast(Vec2 screen) const {
  // Overwrites hits_, as does IsPointerOverUIObject, so the list must not be relied on across
  // another raycast.
  RaycastAll(screen, hits_);
  return hits_.empty() ? nullptr : hits_.front();
}

// Only the excepted object itself is ignored; a hit on one of its children still counts.
bool EventSystem::IsPointerOverUIObject(const GameObject* except) const {
  RaycastAll(input_.pointerPosition(), hits_);
  for (Graphic* g : hits_)
    if (&g->gameObject() != except) return true;
  return false;
}

// Takes a snapshot, so pressPosition_ and dragging_ must be updated before the call for handlers
// to see them.
PointerEventData EventSystem::MakeData() const {
  PointerEventData data;
  data.position = input_.pointerPosition();
  data.delta = input_.pointerDelta();
  data.pressPosition = pressPosition_;
  data.pointerId = input_.pointerId();
  data.dragging = dragging_;
  return data;
}

void EventSystem::Process() {
  bool pressReachesWorld = false;

  if (input_.pointerPressedThisFrame()) {
    // A new press starts from a clean state, even if the previous one never reached the release
    // stage.
    pressed_.reset();
    drag_.reset();
    dragging_ = false;
    pressPosition_ = input_.pressPosition();
    Graphic* top = Raycast(pressPosition_);
    // A graphic with passesPressToWorld lets both sides have the press: its interface handlers run
    // below and the colliders get it as well.
    pressReachesWorld = !top || top->passesPressToWorld;
    pressTakenByInterface_ = top && !top->passesPressToWorld;
    if (top) {
      GameObject* hit = &top->gameObject();
      // Each search climbs the whole ancestor chain before the next kind is tried, so a distant
      // pointer-down handler wins over a nearer object that handles only clicks.
      GameObject* press = FindHandler<PointerDownHandler>(hit);
      if (!press) press = FindHandler<PointerClickHandler>(hit);
      if (!press) press = FindHandler<PointerUpHandler>(hit);
      pressed_ = press;
      drag_ = FindHandler<DragHandler>(hit);
      eligibleForClick_ = true;
      PointerEventData data = MakeData();
      Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    }
  }

  // The press frame is left out, so a drag starts on a later frame at the earliest.
  if (input_.pointerHeld() && !input_.pointerPressedThisFrame()) {
    GameObject* drag = drag_.get();
    bool began = false;
    if (drag && !dragging_ &&
        Vec2::Distance(input_.pointerPosition(), pressPosition_) > DragThresholdPixels()) {
      dragging_ = true;
      began = true;
      eligibleForClick_ = false;
      PointerEventData data = MakeData();
      // The pressed button under a scroll view lets go: the drag belongs to the view now.
      if (GameObject* press = pressed_.get(); press && press != drag) {
        // Reset before the call so that release does not send a second pointer up. When the
        // pressed object is also the drag target it stays pressed and gets its pointer up at
        // release.
        pressed_.reset();
        Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
      }
      Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    Vec2 delta = input_.pointerDelta();
    // The frame that begins a drag sends a drag event even without movement. The target is looked
    // up again because a begin-drag handler may have destroyed it.
    if (dragging_ && (began || delta.x != 0 || delta.y != 0)) {
      PointerEventData data = MakeData();
      Execute<DragHandler>(drag_.get(), [&](DragHandler& h) { h.OnDrag(data); });
    }
  }

  // Not exclusive with the press stage: a press and release within one frame still give down, up
  // and click.
  if (input_.pointerReleasedThisFrame()) {
    PointerEventData data = MakeData();
    GameObject* press = pressed_.get();
    Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (press && eligibleForClick_) {
      // Raycasts again after pointer up, so the click depends on what lies under the pointer once
      // those handlers have run.
      Graphic* over = Raycast(input_.pointerPosition());
      if (over && FindHandler<PointerClickHandler>(&over->gameObject()) == press)
        Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (dragging_) Execute<EndDragHandler>(drag_.get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
    pressed_.reset();
    drag_.reset();
    dragging_ = false;
    eligibleForClick_ = false;
  }

  if (input_.wheelDelta() != 0) {
    if (Graphic* top = Raycast(input_.wheelPosition())) {
      PointerEventData data = MakeData();
      // The wheel may have its own position, which must replace the pointer's in the event since
      // the hit was found there.
      data.position = input_.wheelPosition();
      data.scrollDelta = input_.wheelDelta();
      Execute<ScrollHandler>(FindHandler<ScrollHandler>(&top->gameObject()),
                             [&](ScrollHandler& h) { h.OnScroll(data); });
    }
  }

  // Runs every frame, after the interface handlers. The flag is true only in the frame of a press
  // that is let through.
  world_.Dispatch(input_, pressReachesWorld);
}

}  // namespace engine
