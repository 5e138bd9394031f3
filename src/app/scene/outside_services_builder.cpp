/*
 * Registers the analytics, push and attribution services with the scene, then builds the game
 * objects that use them, along with the tutorial, adverts and break-time window. Services are
 * owned by the scene, and the game controllers hold plain pointers to them. Objects whose
 * components need such data are created inactive, filled in, and activated at the end. One
 * end-of-frame system drives the main analytics service and decides when the sink writes its lines
 * out.
 */
#include "app/scene/outside_services_builder.h"

#include <memory>

#include "app/scene/advert_overlays_builder.h"
#include "app/scene/break_time_builder.h"
#include "app/scene/tutorial_builder.h"
#include "app/scene/ui_assets.h"
#include "app/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/ads/ad_manager.h"
#include "game/ads/analytics_controller.h"
#include "game/ads/attribution_controller.h"
#include "game/tutorial/advert_hold.h"
#include "services/adverts/house_adverts.h"
#include "services/analytics/analytics_settings.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/main_analytics.h"
#include "services/analytics/revenue_analytics.h"
#include "services/attribution/attribution_sdk.h"
#include "services/push/push_client.h"

namespace app {
namespace {

void AddAnalytics(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  auto settings = services::AnalyticsSettings::FromJson(context.settings.Section("analytics"));
  // Without a data folder the file name is not joined to it, which would otherwise give a path at
  // the root of the file system.
  std::string path =
      context.dataDir.empty() ? "" : context.dataDir + "/" + services::AnalyticsSink::FILE_NAME;
  // The sink comes first because both the main and the revenue analytics are built on a reference
  // to it and write to this one sink.
  auto& sink = scene.AddService(std::make_unique<services::AnalyticsSink>(path));
  auto& main = scene.AddService(std::make_unique<services::MainAnalytics>(sink, scene.wallClock()));
  main.SetAvailable(settings.mainAvailable);
  scene.AddService(std::make_unique<services::RevenueAnalytics>(sink, scene.wallClock()));
  auto& push = scene.AddService(std::make_unique<services::PushClient>());
  auto& attribution = scene.AddService(std::make_unique<services::AttributionSdk>());
  // The main service's checks complete, and the buffered lines reach the file, between frames;
  // at once when the phone sends the app to the background, where it may be ended unasked.
  scene.AddSystem(engine::FramePhase::EndOfFrame, [&scene, &main, &sink] {
    main.Poll();
    bool leaving = false;
    // Without an Input service nothing counts as leaving, and the sink flushes on its usual
    // schedule. One background event among the frame's events is enough, since later events cannot
    // clear the flag.
    if (auto* input = scene.GetService<engine::Input>())
      for (const engine::WindowEvent& event : input->windowEvents())
        leaving |= event.kind == engine::WindowEventKind::WillEnterBackground;
    if (leaving) {
      sink.Flush();
    } else {
      sink.FlushIfDue();
    }
  });

  engine::GameObject& object = scene.CreateObject("Analytics");
  // Kept inactive until the service pointers and the key are set, so that code run on activation
  // finds them in place.
  object.SetActive(false);
  auto& analytics = object.AddComponent<game::AnalyticsController>();
  analytics.service = &main;
  analytics.push = &push;
  auto& attributionController = object.AddComponent<game::AttributionController>();
  attributionController.sdk = &attribution;
  attributionController.sdkKey = settings.attributionKey;
  object.SetActive(true);
}

void AddAdverts(const SceneContext& context, const UiAssets& assets) {
  engine::Scene& scene = context.scene;
  auto settings = services::HouseAdvertSettings::FromJson(context.settings.Section("ads"));
  // The overlays are built before the adverts component, which takes their views as data.
  services::HouseAdvertViews views = BuildAdvertOverlays(context, assets);

  engine::GameObject& object = scene.CreateObject("AdManager");
  object.SetActive(false);
  auto& house = object.AddComponent<services::HouseAdverts>();
  house.settings = settings;
  house.views = views;
  auto& manager = object.AddComponent<game::AdManager>();
  manager.adPlatform = settings.adPlatform;
  // The hold is placed before activation, so the manager never becomes active without it.
  game::HoldInterstitialsWhileTutorialPending(manager);
  object.SetActive(true);
}

}  // namespace

// The tutorial is built before the adverts, whose manager holds interstitials back while the
// tutorial is pending. The assets are a local lent to each builder, so none of them may keep a
// reference to it past this call.
void BuildOutsideServices(const SceneContext& context) {
  UiAssets assets(context.assetDir, context.scene);
  AddAnalytics(context);
  BuildTutorial(context, assets);
  AddAdverts(context, assets);
  BuildBreakTimeWindow(context, assets);
}

}  // namespace app
