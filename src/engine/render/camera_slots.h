#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;

// What a renderer keeps for each camera that draws it (screen-ready vertices, say), for at most
// `Capacity` cameras: past that, the slot drawn least recently is emptied for the new camera.
// Slot needs `const Camera* camera` and `std::uint64_t lastPass`.
template <class Slot, std::size_t Capacity>
class CameraSlots {
 public:
  // The camera's slot, marked as drawn in `pass`.
  Slot& For(const Camera& camera, std::uint64_t pass) {
    for (Slot& slot : slots_)
      if (slot.camera == &camera) {
        slot.lastPass = pass;
        return slot;
      }
    Slot* slot = nullptr;
    if (slots_.size() < Capacity) {
      slot = &slots_.emplace_back();
    } else {
      slot = &*std::min_element(slots_.begin(), slots_.end(),
                                [](const Slot& a, const Slot& b) { return a.lastPass < b.lastPass; });
      *slot = Slot{};
    }
    slot->camera = &camera;
    slot->lastPass = pass;
    return *slot;
  }

 private:
  std::vector<Slot> slots_;
};

}  // namespace engine
