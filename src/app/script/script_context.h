#pragma once

#include <chrono>
#include <string>

#include "engine/math/vec.h"

namespace engine {
class Input;
class Scene;
}  // namespace engine

namespace app {

class App;

// What a running command works with: the app, frame stepping, and the script's folder.
class ScriptContext {
 public:
  ScriptContext(App& app, std::string baseDir) : app_(app), baseDir_(std::move(baseDir)) {}

  App& app() { return app_; }
  engine::Scene& scene();
  engine::Input& input();

  // Steps `count` frames on the fixed clock (fewer once the script quit).
  void Frames(long long count);
  // One frame, then more until every queued input event has been applied.
  void Settle();

  // A tap at a screen point as a player gives it: a finger on a phone's screen (--platform
  // mobile, a touch screen in the browser), whose board answers fingers only; the mouse's button
  // elsewhere. Frames until both halves are applied.
  void Tap(engine::Vec2 point);

  // A file name of the script: relative names are taken from the script's folder.
  std::string ResolveFile(const std::string& name) const;
  // Whether a screen point (pixels, origin top-left) lies on the screen; the reason when not.
  bool OnScreen(engine::Vec2 point, std::string& error);

  bool quit = false;
  // Set by a line that waits on something outside the scene (a worker thread, the network): the
  // runner runs the same line again after a moment of real time (in the browser, a frame of the
  // page) instead of going on. `lineStarted` is when the line first ran, for its time limit.
  bool again = false;
  std::chrono::steady_clock::time_point lineStarted;
  // A later line reads the pixels of the frames this line steps: the last of them is rasterised
  // (every frame of Settle, which cannot know its last).
  bool drawFrames = false;

 private:
  void Step();

  App& app_;
  std::string baseDir_;
};

}  // namespace app
