#pragma once

#include <optional>

namespace engine {

// What the scene asks of the program that runs it. A scene service: the scene cannot replace
// itself, so it leaves the request here and the program acts on it between frames.
class SceneRequests {
 public:
  struct Load {
    int buildIndex = 0;
    // The new scene starts with its screen covered (a fader uncovers it).
    bool covered = false;
  };

  // The last request of a frame wins.
  void RequestLoad(Load load) { pending_ = load; }
  std::optional<Load> TakePending() {
    auto load = pending_;
    pending_.reset();
    return load;
  }
  bool hasPending() const { return pending_.has_value(); }

 private:
  std::optional<Load> pending_;
};

}  // namespace engine
