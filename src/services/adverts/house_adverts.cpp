/*
 * Plays the part of an advert network without one: a load is a timed wait whose result is drawn
 * from the settings, and an advert is a scene object switched on and off. Each Unit keeps the
 * state of one format and uses its HouseAdverts for settings, views and tasks. Load starts
 * LoadAfter, which ends in FinishLoad; Show starts RunShow, which ends in Close. The banner has no
 * show task: its strip follows bannerWanted and ready through RefreshBanner.
 */
#include "services/adverts/house_adverts.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace services {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
  }
  return "";
}

// Showing an advert clears ready and sets showing, so the next one can be loaded while the first
// is still on screen. The unit holds a plain reference to its owner, which owns it in units_ and
// so outlives it.
class HouseAdverts::Unit : public AdvertUnit {
 public:
  Unit(HouseAdverts& owner, AdFormat format) : owner_(owner), format_(format) {}

  AdFormat format() const override { return format_; }
  bool IsReady() const override { return ready; }

  void Load() override {
    if (ready || loading) return;
    loading = true;
    loadTask = owner_.StartTask(owner_.LoadAfter(*this, owner_.settings.loadSeconds));
    // An inactive host cannot run the load: it fails now rather than never ending.
    if (!loadTask) FinishLoad(false);
  }

  void FinishLoad(bool filled) {
    // Cleared before the event, so that a handler calling Load again is not turned away.
    loading = false;
    loadTask = {};
    if (!filled) {
      onFailedToLoad.Invoke("No fill");
      return;
    }
    ready = true;
    // A banner asked for before it was loaded appears now.
    if (format_ == AdFormat::Banner) RefreshBanner();
  }

  void Show() override {
    if (format_ == AdFormat::Banner) {
      bannerWanted = true;
      RefreshBanner();
      return;
    }
    // One card of a kind at a time, as a network presents: a second one fails and stays loaded.
    if (showing) {
      onFailedToShow.Invoke("An advert of this kind is already on screen");
      return;
    }
    if (!ready) {
      onFailedToShow.Invoke("Advert is not ready");
      return;
    }
    // The attempt uses the advert up: even when failShow makes it fail, a new Load is needed
    // before the next Show.
    ready = false;
    if (owner_.settings.failShow) {
      onFailedToShow.Invoke("The advert could not be presented");
      return;
    }
    // Set before the events, so a Show called from a handler is refused.
    showing = true;
    if (auto* view = View()) view->SetActive(true);
    onShown.Invoke();
    Impression();
    showTask = owner_.StartTask(owner_.RunShow(*this));
  }

  void Hide() override {
    if (format_ != AdFormat::Banner) return;
    bannerWanted = false;
    RefreshBanner();
  }

  void Close() {
    // The close button, the end of RunShow and CloseShowing all come here; this check gives one
    // onClosed for each show.
    if (!showing) return;
    showing = false;
    if (showTask) owner_.StopTask(showTask);
    showTask = {};
    if (auto* view = View()) view->SetActive(false);
    onClosed.Invoke();
  }

  // The loaded advert expires; like a network's expiry it is reported as a failed load.
  void Drop() {
    // An advert already on screen runs to its normal end.
    if (!ready || showing) return;
    ready = false;
    if (format_ == AdFormat::Banner) RefreshBanner();
    onFailedToLoad.Invoke("The loaded advert expired");
  }

  void RefreshBanner() {
    bool visible = bannerWanted && ready;
    engine::GameObject* view = View();
    bool wasVisible = view && view->activeSelf();
    if (view) view->SetActive(visible);
    // An impression counts when the strip goes from hidden to visible: a second Show on a visible
    // strip adds none, but Hide and then Show adds another.
    if (visible && !wasVisible) Impression();
  }

  void Impression() {
    const HouseAdvertSettings& s = owner_.settings;
    AdImpression impression;
    impression.network = s.network;
    impression.format = format_;
    switch (format_) {
      case AdFormat::Banner:
        impression.adUnitIdentifier = s.bannerUnit;
        impression.revenue = s.bannerRevenue;
        break;
      case AdFormat::Interstitial:
        impression.adUnitIdentifier = s.interstitialUnit;
        impression.revenue = s.interstitialRevenue;
        break;
      case AdFormat::Rewarded:
        impression.adUnitIdentifier = s.rewardedUnit;
        impression.revenue = s.rewardedRevenue;
        break;
    }
    onImpression.Invoke(impression);
  }

  engine::GameObject* View() const {
    switch (format_) {
      case AdFormat::Banner:
        return owner_.views.banner.get();
      case AdFormat::Interstitial:
        return owner_.views.interstitial.get();
      case AdFormat::Rewarded:
        return owner_.views.rewarded.get();
    }
    return nullptr;
  }

  bool ready = false;
  bool loading = false;
  bool showing = false;
  bool bannerWanted = false;
  engine::TaskId loadTask;
  engine::TaskId showTask;

 private:
  HouseAdverts& owner_;
  AdFormat format_;
};

HouseAdverts::HouseAdverts() {
  DisableUpdates();
  // The order is fixed: the accessors, the close buttons and CloseShowing pick units by these
  // indexes.
  units_[0] = std::make_unique<Unit>(*this, AdFormat::Interstitial);
  units_[1] = std::make_unique<Unit>(*this, AdFormat::Rewarded);
  units_[2] = std::make_unique<Unit>(*this, AdFormat::Banner);
}

// Defined here because destroying the units needs the complete Unit type.
HouseAdverts::~HouseAdverts() = default;

AdvertUnit& HouseAdverts::interstitial() {
  return *units_[0];
}
AdvertUnit& HouseAdverts::rewarded() {
  return *units_[1];
}
AdvertUnit& HouseAdverts::banner() {
  return *units_[2];
}

void HouseAdverts::Awake() {
  // RefreshBanner compares against the view's active state, so a strip left active in the scene
  // would miss its first impression.
  for (auto* view : {views.interstitial.get(), views.rewarded.get(), views.banner.get()})
    if (view) view->SetActive(false);
}

void HouseAdverts::Initialize() {
  // A second call would add the close listeners again.
  if (initialized_) return;
  initialized_ = true;
  if (auto* close = views.interstitialClose.get())
    close->onClick.AddListener(*this, [this] { units_[0]->Close(); });
  if (auto* close = views.rewardedClose.get())
    close->onClick.AddListener(*this, [this] { units_[1]->Close(); });
  engine::Log::Info("House adverts: initialised (fill " +
                    std::string(settings.fill == HouseAdvertSettings::Fill::Always  ? "always"
                                : settings.fill == HouseAdvertSettings::Fill::Never ? "never"
                                                                                    : "by ratio") +
                    ")");
}

bool HouseAdverts::DrawFill() {
  switch (settings.fill) {
    case HouseAdvertSettings::Fill::Always:
      return true;
    case HouseAdvertSettings::Fill::Never:
      return false;
    case HouseAdvertSettings::Fill::Ratio:
      // With a ratio of 0.25 a draw of 0.2 fills and a draw of 0.3 does not.
      return scene().random().Value() < settings.fillRatio;
  }
  return false;
}

engine::Task HouseAdverts::LoadAfter(Unit& unit, double seconds) {
  co_await engine::Seconds(seconds);
  // The draw comes after the wait, so a fill setting changed during the load still decides its
  // result.
  unit.FinishLoad(DrawFill());
}

engine::Task HouseAdverts::RunShow(Unit& unit) {
  if (unit.format() == AdFormat::Interstitial) {
    co_await engine::Seconds(settings.interstitialSeconds);
  } else {
    // The countdown shows the whole seconds left, from the full length down to 1.
    double left = settings.rewardedSeconds;
    while (left > 0) {
      if (auto* text = views.rewardedCountdown.get())
        text->text = std::to_string(static_cast<int>(std::ceil(left)));
      // The last step may be shorter, so the total stays exact: 2.5 seconds shows 3, 2, 1 with
      // waits of 1, 1 and 0.5.
      double step = std::min(1.0, left);
      co_await engine::Seconds(step);
      left -= step;
    }
  }
  // Forgotten first, so that Close does not stop the very task it is called from.
  unit.showTask = {};
  unit.Close();
}

void HouseAdverts::FillAlways() {
  settings.fill = HouseAdvertSettings::Fill::Always;
  settings.failShow = false;
}

void HouseAdverts::FillNever() {
  settings.fill = HouseAdvertSettings::Fill::Never;
  // Loads still waiting need no handling here: they draw their result at the end and get no fill.
  for (auto& unit : units_) unit->Drop();
}

void HouseAdverts::FailShows() {
  // Read at the next Show, so an advert already on screen is not affected; FillAlways clears it
  // again.
  settings.failShow = true;
}

void HouseAdverts::CloseShowing() {
  // Units that are not showing ignore the call; the banner is left as it is.
  units_[0]->Close();
  units_[1]->Close();
}

}  // namespace services
