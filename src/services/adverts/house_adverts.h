#pragma once

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/task/task.h"
#include "services/adverts/advert_sdk.h"
#include "services/adverts/house_advert_settings.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace services {

// The overlays the house adverts show, built with the scene. Each is hidden while no advert of its
// kind is on screen.
struct HouseAdvertViews {
  engine::Ref<engine::GameObject> interstitial;  // full-screen card
  engine::Ref<engine::Button> interstitialClose;
  engine::Ref<engine::GameObject> rewarded;  // full-screen card with a countdown
  engine::Ref<engine::Text> rewardedCountdown;
  engine::Ref<engine::Button> rewardedClose;
  engine::Ref<engine::GameObject> banner;  // strip at the bottom of the screen
};

// The advert SDK on this machine: house adverts drawn by the game itself. Loads take
// settings.loadSeconds and fill as the settings say; an interstitial is a card that closes after
// interstitialSeconds or at its close control; a rewarded video is a card counting down
// rewardedSeconds (shown when it appears, closed when it ends or is closed); the banner strip
// shows while the banner is shown and an advert is loaded. Each appearance is one impression.
class HouseAdverts : public engine::Component, public AdvertSdk {
 public:
  HouseAdvertSettings settings;
  HouseAdvertViews views;

  HouseAdverts();
  ~HouseAdverts() override;

  void Initialize() override;
  AdvertUnit& interstitial() override;
  AdvertUnit& rewarded() override;
  AdvertUnit& banner() override;
  bool initialized() const { return initialized_; }

  // Script control: `ads fill` (every load fills, shows work), `ads nofill` (no load fills and
  // loaded adverts expire, reported as failed loads), `ads fail-show` (loaded adverts fail when
  // presented).
  void FillAlways();
  void FillNever();
  void FailShows();

  // The full-screen advert on screen closes now, as its close control does.
  void CloseShowing();

  class Unit;

 protected:
  void Awake() override;

 private:
  friend class Unit;
  engine::Task LoadAfter(Unit& unit, double seconds);
  engine::Task RunShow(Unit& unit);
  bool DrawFill();

  std::array<std::unique_ptr<Unit>, 3> units_;
  bool initialized_ = false;
};

}  // namespace services
