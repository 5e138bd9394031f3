#include "app/script/script_context.h"

#include <cstdint>

#include "app/app.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"

namespace app {
namespace {
// Input applies one press or release per frame, so a handful of frames always drains the queue;
// the bound only guards against a queue that something keeps refilling.
constexpr int MAX_SETTLE_FRAMES = 600;
// The finger of a scripted tap: far from the small numbers scripts give their own fingers.
constexpr std::int64_t TAP_FINGER = 1'000'000;
}  // namespace

engine::Scene& ScriptContext::scene() {
  return app_.scene();
}
engine::Input& ScriptContext::input() {
  return *app_.scene().GetService<engine::Input>();
}

void ScriptContext::Frames(long long count) {
  for (long long i = 0; i < count && !app_.quitting(); ++i) {
    if (drawFrames && i == count - 1) app_.DrawNextFrame();
    app_.StepFrame();
  }
}

void ScriptContext::Settle() {
  Step();
  for (int i = 0; i < MAX_SETTLE_FRAMES && input().HasQueuedEvents(); ++i) Step();
}

void ScriptContext::Step() {
  if (drawFrames) app_.DrawNextFrame();
  app_.StepFrame();
}

void ScriptContext::Tap(engine::Vec2 point) {
  if (app_.screen().isMobile) {
    input().InjectTouchDown(TAP_FINGER, point);
    Settle();
    input().InjectTouchUp(TAP_FINGER, point);
  } else {
    input().InjectPointerDown(point);
    Settle();
    input().InjectPointerUp(point);
  }
  Settle();
}

std::string ScriptContext::ResolveFile(const std::string& name) const {
  if (name.empty() || name.front() == '/' || baseDir_.empty()) return name;
  return baseDir_ + "/" + name;
}

bool ScriptContext::OnScreen(engine::Vec2 point, std::string& error) {
  const engine::Screen& screen = app_.screen();
  if (point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(screen.width) &&
      point.y < static_cast<float>(screen.height))
    return true;
  error = "point (" + std::to_string(static_cast<int>(point.x)) + ", " +
          std::to_string(static_cast<int>(point.y)) + ") is outside the " + std::to_string(screen.width) +
          "x" + std::to_string(screen.height) + " screen";
  return false;
}

}  // namespace app
