#pragma once

namespace engine {
class Prefs;
class Random;
class Scene;
class WallClock;
}  // namespace engine

namespace game {

struct PlatformServices {
  engine::Scene* scene = nullptr;  // its Prefs service is looked up when needed
  engine::Prefs* prefs = nullptr;
  engine::WallClock* clock = nullptr;
  engine::Random* random = nullptr;
};

// The one point where the game's static helpers (CUtils and friends) meet the scene's store,
// wall clock and random source. The scene builder binds it once; tests bind their own scene.
// Without a binding, store operations log and do nothing, the clock is the system's and random
// picks take the first element.
class Platform {
 public:
  // Undoes its binding (restoring the one before) when destroyed; keep it as long as the scene.
  class [[nodiscard]] Binding {
   public:
    Binding(Binding&& o) noexcept;
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    Binding& operator=(Binding&&) = delete;
    ~Binding();

   private:
    friend class Platform;
    using Services = PlatformServices;
    explicit Binding(Services previous) : previous_(previous) {}
    Services previous_;
    bool active_ = true;
  };

  // The scene's wall clock, random source and Prefs service (which may be added later).
  static Binding Bind(engine::Scene& scene);
  static Binding Bind(engine::Prefs* prefs, engine::WallClock* clock, engine::Random* random);

  static engine::Prefs* prefs();
  // The bound scene, for the services it holds; none when bound without one.
  static engine::Scene* scene() { return current_.scene; }
  static engine::Random* random() { return current_.random; }
  // Seconds since 1970 on the local clock.
  static double NowLocalSeconds();

 private:
  static inline PlatformServices current_{};
};

}  // namespace game
