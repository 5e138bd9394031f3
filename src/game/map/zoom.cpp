#include "game/map/zoom.h"

#include "engine/core/log.h"

namespace game {

// Named no-ops until the map camera is built.
void Zoom::StartAnimZoom(float, float, float) {
  engine::Log::Info("Zoom.StartAnimZoom: map camera not built yet");
}
void Zoom::MoveToObject(engine::Vec3, float) {
  engine::Log::Info("Zoom.MoveToObject: map camera not built yet");
}
void Zoom::ZoomCamera(float) {
  engine::Log::Info("Zoom.ZoomCamera: map camera not built yet");
}

}  // namespace game
