#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class Camera;
class GameObject;
class Scene;
class TweenCore;

// The scene's tweens: a scene service stepped once per frame after Update and the task step, on
// the scene clock. A tween made during a frame starts counting from the time it was made, like
// a task's wait. Every tween ends silently (no completion) when its target is destroyed; the
// target is looked up on every step.
//
// New tweens start with Ease::OutQuad, no delay and one loop.
class TweenManager {
 public:
  explicit TweenManager(Scene& scene);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // The scene's manager, added on first use. The scene builder adds it up front: a first use
  // from inside a frame system would register the tween step while the systems are walked.
  static TweenManager& Of(Scene& scene);

  Tween Move(GameObject& target, Vec3 worldPosition, float duration);
  Tween MoveLocal(GameObject& target, Vec3 localPosition, float duration);
  Tween Scale(GameObject& target, Vec3 localScale, float duration);
  Tween Scale(GameObject& target, float uniformScale, float duration);
  // Degrees about z, interpolated as numbers: 0 to 360 is one full turn.
  Tween Rotate(GameObject& target, float worldDegrees, float duration);
  Tween RotateLocal(GameObject& target, float localDegrees, float duration);
  // The alpha of every Fadeable part of the target and of its children.
  Tween Fade(GameObject& target, float alpha, float duration);
  // A float from `from` to `to`, handed to `update` on every step; ends with its host object.
  Tween Float(GameObject& host, float from, float to, float duration, std::function<void(float)> update);
  Tween OrthographicSize(Camera& camera, float size, float duration);

  // A sequence; with a host it also ends when the host is destroyed.
  Sequence CreateSequence(GameObject* host = nullptr);

  // Stops every tween and sequence owned by the object (not those of its children).
  // With `complete` each jumps to its end and runs its completion.
  void KillAll(const GameObject& target, bool complete = false);
  void KillAll(bool complete = false);

  // Tweens and sequences not yet finished or killed (a sequence counts once).
  std::size_t activeCount() const;

  // The frame step; the scene calls it at FramePhase::AfterTasks.
  void Step();

 private:
  template <class T>
  std::shared_ptr<T> Add(std::shared_ptr<T> core, float duration);

  Scene& scene_;
  std::vector<std::shared_ptr<TweenCore>> active_;
  // Made since the last step: they join the walk at the next one.
  std::vector<std::shared_ptr<TweenCore>> pending_;
};

}  // namespace engine
