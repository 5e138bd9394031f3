// The map window through the real scene: the level buttons' states, the scroll animation's
// timing and movement, the locked-level notice, and closing by button and back key.
#include "game/map/map_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "e2e/map/map_app.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/map/level_map_button.h"
#include "game/map/locked_level_window.h"

namespace map_e2e {
namespace {

game::MapWindow& Window(MapApp& app) {
  return *app.map().mapWindow;
}

TEST(MapWindowTest, LockedLevelsShowShadeLockAndTheirOwnButton) {
  MapApp app;
  app.Seed([](engine::Prefs& p) {
    p.SetInt("JapanHome", 1);
    p.SetInt("BeachClub", 2);
    p.SetString("CurrentLevel", "BeachClub");
  });
  // Nothing finished anywhere: the map opening opens no further level.
  app.Run("map open\nwait 0.1");
  for (int k = 0; k < game::LEVEL_COUNT; ++k) {
    const bool locked = k >= 2;
    const std::string button = "LevelMapButton_" + std::string(game::LEVEL_NAMES[k]);
    SCOPED_TRACE(button);
    for (const char* part : {"/Blackout", "/Lock", "/LockButton"})
      app.Run("expect " + button + part + (locked ? " active" : " inactive"));
    app.Run("expect " + button + "/ActiveButton active");
    game::LevelMapButton& b = *Window(app).levelMapButtons[k];
    EXPECT_EQ(b.activeButton->enabled(), !locked);
    EXPECT_EQ(b.idButton, k);
  }
  // An open level's marker is tappable; a locked one's tap goes to its lock button.
  EXPECT_NE(app.RunStatus("tap LevelMapButton_SeaTower/ActiveButton"), 0);
}

TEST(MapWindowTest, TheNoticeTellsWhichLevelToFinishAndHowManyPicturesAreLeft) {
  MapApp app;
  app.Seed([](engine::Prefs& p) {
    p.SetInt("JapanHome", 2);
    p.SetInt("BeachClub", 1);
    p.SetString("CurrentLevel", "BeachClub");
  });
  app.map().gameLink.getCountColorImages = [](LevelKey) { return 40; };
  app.Complete(LevelKey::BeachClub, 1, 12);
  app.Run(R"script(map open
wait 0.1
tap LevelMapButton_SeaTower/LockButton
wait 0.4
expect LockedLevelWindow/DescriptionText text "To unlock SeaTower level you should finish all pictures from BeachClub level (28 left)"
key back
wait 0.4
expect LockedLevelWindow inactive
expect MapWindow active
key back
expect MapWindow inactive
frames 1)script");
  EXPECT_FALSE(app.headless().app().quitting())
      << "each press closed one window, none reached the home screen";
}

TEST(MapWindowTest, FinishingAPictureFromTheNoticeLeavesTheMap) {
  MapApp app;
  int opened = 0, randomPicture = 0;
  app.map().gameLink.clickStartButton = [&] { ++opened; };
  app.map().gameLink.openRandomLevel = [&] { ++randomPicture; };
  // No interstitial comes over the second map opening.
  app.Run(R"(ads nofill
map open
wait 0.1
tap LevelMapButton_TreeFarm/LockButton
wait 0.4
tap FinishPictureButton
wait 0.4
expect LockedLevelWindow inactive
expect MapWindow inactive)");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(randomPicture, 1);
  app.Run("map open\nwait 0.1\ntap MapWindow/Viewport/CloseButton\nexpect MapWindow inactive");
}

TEST(MapWindowTest, NeitherTheMapNorItsSceneStaysOverTheBoard) {
  MapApp app;
  app.Run(R"(ads nofill
map open
wait 0.1
tap LevelMapButton_BeachClub/LockButton
wait 0.4
open-picture JapanHome 5
wait 0.4
expect MapWindow inactive
expect LockedLevelWindow inactive)");
  EXPECT_FALSE(app.camera().enabled()) << "the scene does not show through the board";
  app.Run("key back\nexpect BoardScreen inactive");
  EXPECT_TRUE(app.camera().enabled());
}

// When the scroll view first moves and first grows, and when the map says the animation ended,
// in seconds from its start.
struct Timeline {
  std::optional<double> moved, scaled, ended;
  engine::Vec3 start, markerAtEnd, markerAtStart, viewAtEnd;
};

Timeline Play(MapApp& app, LevelKey key) {
  Timeline t;
  game::MapWindow& window = Window(app);
  engine::GameObject& view = *window.scrollView;
  engine::GameObject& marker = *window.levelMapButtons[static_cast<int>(key)]->posScrollMap;
  app.Frames(1);
  const double begin = app.scene().time().time();
  app.map().EndAninEvent.AddListener([&] { t.ended = app.scene().time().time() - begin; });
  app.map().ShowAnimScroll(key);
  t.start = view.transform().position();
  t.markerAtStart = marker.transform().position();
  while (!t.ended && app.scene().time().time() - begin < 6) {
    app.Frames(1);
    const double now = app.scene().time().time() - begin;
    if (!t.moved && view.transform().position() != t.start) t.moved = now;
    if (!t.scaled && view.transform().localScale().x != 1) t.scaled = now;
    // Just before the fade-out: the move and the growth are over.
    if (now < 4.0 - 1e-6) {
      t.markerAtEnd = marker.transform().position();
      t.viewAtEnd = view.transform().position();
    }
  }
  return t;
}

TEST(MapWindowTest, TheScrollAnimationZoomsOntoTheLevelThenCloses) {
  struct Case {
    LevelKey key;
    double moveAt, scaleAt;
  };
  for (const Case& c : {Case{LevelKey::FlyingShip, 1, 2}, Case{LevelKey::SeaTower, 2, 2}}) {
    SCOPED_TRACE(game::LevelKeyName(c.key));
    MapApp app;
    Timeline t = Play(app, c.key);
    ASSERT_TRUE(t.moved && t.scaled && t.ended);
    // A frame lasts 1/60 s; a tween's first step lands one frame after it starts.
    EXPECT_NEAR(*t.moved, c.moveAt, 0.05);
    EXPECT_NEAR(*t.scaled, c.scaleAt, 0.05);
    // 2 s after the growth began, then 20 fade steps of a frame each.
    EXPECT_NEAR(*t.ended, c.scaleAt + 2 + 20.0 / 60, 0.05);
    // The map moved by its position minus the marker's, and grew around the marker.
    EXPECT_NEAR(t.viewAtEnd.x, 2 * t.start.x - t.markerAtStart.x, 1.0);
    EXPECT_NEAR(t.viewAtEnd.y, 2 * t.start.y - t.markerAtStart.y, 1.0);
    EXPECT_NEAR(t.markerAtEnd.x, t.markerAtStart.x, 1.0);
    EXPECT_NEAR(t.markerAtEnd.y, t.markerAtStart.y, 1.0);
    // Closed and back at rest, buttons working again.
    game::MapWindow& window = Window(app);
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.scrollView->transform().position(), t.start);
    EXPECT_EQ(window.scrollView->transform().localScale().x, 1);
    EXPECT_TRUE(window.levelMapButtons[0]->activeButton->enabled());
    EXPECT_EQ(window.EndAninEvent.listenerCount(), 0);
    int started = 0;
    for (const std::string& e : app.Events()) started += e == "picture_1_start";
    EXPECT_EQ(started, 1);
  }
}

// The share of each quarter of the screen's height (from the top) where the screenshot shows the
// map picture's own pixel, sampled through the scroll view's rectangle on screen.
std::vector<double> ShareShowingTheMap(MapApp& app, const std::string& shot) {
  auto screen = engine::LoadImageFile(shot).value_or(nullptr);
  auto art = engine::LoadImageFile(std::string(HUEVILLE_SOURCE_DIR) + "/assets/map/map_background.png")
                 .value_or(nullptr);
  EXPECT_TRUE(screen && art);
  if (!screen || !art) return {};
  const engine::Rect map = engine::RectTransform::Of(*Window(app).scrollView).ScreenRect();
  const auto close = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.1f && std::abs(a.g - b.g) < 0.1f && std::abs(a.b - b.b) < 0.1f;
  };
  std::vector<double> shares;
  for (int quarter = 0; quarter < 4; ++quarter) {
    int shown = 0, samples = 0;
    for (int y = screen->height() * quarter / 4 + 5; y < screen->height() * (quarter + 1) / 4; y += 23)
      for (int x = 7; x < screen->width(); x += 29) {
        const int u = static_cast<int>((x + 0.5f - map.x) / map.width * static_cast<float>(art->width()));
        const int v = static_cast<int>((y + 0.5f - map.y) / map.height * static_cast<float>(art->height()));
        if (u < 0 || v < 0 || u >= art->width() || v >= art->height()) continue;
        ++samples;
        // Both images count their rows from the bottom.
        shown +=
            close(screen->GetPixel(x, screen->height() - 1 - y), art->GetPixel(u, art->height() - 1 - v));
      }
    shares.push_back(samples ? static_cast<double>(shown) / samples : 0);
  }
  return shares;
}

// On a phone-sized screen the picture is drawn one texel per pixel at rest and two during the zoom:
// sizes at which the software renderer maps one tall quad of it wrongly. The markers, labels and
// the gold display cover the rest.
TEST(MapWindowTest, TheMapPictureIsDrawnWholeAtRestAndDuringTheZoom) {
  MapApp app(1080, 1920);
  app.Run("map open\nwait 0.6\nscreenshot " + app.File("rest.png"));
  for (double share : ShareShowingTheMap(app, app.File("rest.png"))) EXPECT_GT(share, 0.6) << "rest";
  app.Run("key back\nwait 0.5\nmap scroll BeachClub\nwait 3.9\nscreenshot " + app.File("zoom.png"));
  ASSERT_GT(engine::RectTransform::Of(*Window(app).scrollView).ScreenRect().width, 1900) << "mid-zoom";
  for (double share : ShareShowingTheMap(app, app.File("zoom.png"))) EXPECT_GT(share, 0.6) << "zoom";
}

TEST(MapWindowTest, NoButtonWorksDuringTheScrollAnimation) {
  MapApp app;
  app.map().ShowAnimScroll(LevelKey::JapanHome);
  app.Run("wait 0.5\nexpect MapWindow active");
  game::MapWindow& window = Window(app);
  for (const auto& button : window.levelMapButtons) {
    EXPECT_FALSE(button->activeButton->enabled());
    EXPECT_FALSE(button->lockButton->enabled());
  }
  // Neither the back key (pressed again and again) nor the close control cuts the animation
  // short, and the home screen under it does not quit on the key.
  app.Run("key back\nkey back\nexpect MapWindow active\nwait 4\nexpect MapWindow inactive");
  EXPECT_FALSE(app.headless().app().quitting());
  EXPECT_TRUE(window.levelMapButtons[0]->activeButton->enabled());
  EXPECT_FALSE(window.levelMapButtons[1]->activeButton->enabled()) << "BeachClub is still locked";
}

}  // namespace
}  // namespace map_e2e
