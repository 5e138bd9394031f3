// The level scenes through the real scene: the refresh from the stored statuses, the reveal of a
// finished picture's element, and each level's staged hide animation.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "e2e/map/map_app.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/scene_lookup.h"

namespace map_e2e {
namespace {

// Makes `key` the current level (as a tap on the map does) with exactly these pictures finished.
void ShowLevel(MapApp& app, LevelKey key, const std::vector<int>& finished) {
  for (int n : finished) app.Complete(key, n, n);
  app.map().ClickLevelButton(static_cast<int>(key));
}

// Every element and part of the level whose sprite is visible (alpha above 0).
std::set<std::string> Visible(MapApp& app, LevelKey key) {
  std::set<std::string> names;
  game::StagedLevel& level = app.level(key);
  for (const auto& element : level.elements)
    if (app.Alpha(key, element->name()) > 0) names.insert(element->name());
  for (std::string_view part : level.PartNames())
    if (app.Alpha(key, std::string(part)) > 0) names.insert(std::string(part));
  return names;
}

TEST(LevelScenesTest, ARefreshShowsTheFinishedPicturesWithTheirParts) {
  struct Case {
    LevelKey key;
    std::vector<int> finished;
    std::set<std::string> visible;
  };
  const Case cases[] = {
      {LevelKey::FlyingShip, {1, 3}, {"1", "3"}},
      {LevelKey::BeachClub, {4}, {"4", "el_4_2"}},
      {LevelKey::BeachClub, {3}, {"3"}},
      {LevelKey::JapanHome, {43, 46}, {"43", "46", "el43_02", "el43_03", "el46_02"}},
      {LevelKey::SeaTower, {7}, {"7", "el_7_2", "el_7_3", "el_7_4", "el_7_5", "el_7_6", "el_7_7"}},
      {LevelKey::TreeFarm, {16}, {"16", "el_16_2"}},
  };
  MapApp app;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(game::LevelKeyName(c.key)) + " " + std::to_string(c.finished[0]));
    for (const auto& entry : app.prefs().Entries())
      if (entry.key.rfind("item_status_", 0) == 0) app.prefs().DeleteKey(entry.key);
    ShowLevel(app, c.key, c.finished);
    EXPECT_EQ(Visible(app, c.key), c.visible);
    // The scene reads the current level's statuses: another level's finished pictures show nothing.
    app.map().ClickLevelButton(
        static_cast<int>(c.key == LevelKey::JapanHome ? LevelKey::TreeFarm : LevelKey::JapanHome));
    app.level(c.key).ChangeStateElements();
    EXPECT_TRUE(Visible(app, c.key).empty());
  }
}

TEST(LevelScenesTest, OnlyTheCurrentLevelsArtIsReadAtStart) {
  MapApp app;
  auto hasArt = [&](LevelKey key) {
    auto* sprite = app.Object("/MapView/Level_" + std::string(game::LevelKeyName(key)) + "/1")
                       ->GetComponent<engine::SpriteRenderer>();
    return static_cast<bool>(sprite->sprite);
  };
  // The backdrop: its shapes made into a mesh as the scene first shows.
  auto backdrop = [&](LevelKey key) {
    auto* mesh = dynamic_cast<engine::MeshRenderer*>(app.level(key).mapRender.get());
    EXPECT_TRUE(mesh);
    return mesh ? mesh->mesh->vertexCount() : 0;
  };
  EXPECT_TRUE(hasArt(LevelKey::JapanHome));
  EXPECT_GT(backdrop(LevelKey::JapanHome), 0);
  EXPECT_FALSE(hasArt(LevelKey::SeaTower));
  EXPECT_EQ(backdrop(LevelKey::SeaTower), 0);
  app.map().ClickLevelButton(static_cast<int>(LevelKey::SeaTower));
  app.Run("frames 1");
  EXPECT_TRUE(hasArt(LevelKey::SeaTower));
  EXPECT_GT(backdrop(LevelKey::SeaTower), 0);
}

// At the closest zoom the map goes to (the first run's, to a size of 1) on a 1080 x 1920 screen, a
// round edge of the scene is sharp: across the top of JapanHome's pond, from its gray rim into its
// water, at most two pixels are neither the one colour nor the other.
TEST(LevelScenesTest, TheSceneIsSharpAtTheClosestZoom) {
  MapApp app(1080, 1920);
  app.Frames(1);
  // The scene alone, the home screen's interface out of the way.
  test_support::ObjectAt(app.scene(), "/HomeScreen").SetActive(false);
  app.camera().transform().SetPosition({6.3f, 5.27f, game::Zoom::CAMERA_Z});
  app.zoom().StartAnimZoom(1, 0.05f, 5);
  app.Frames(10);
  ASSERT_NEAR(app.camera().orthographicSize, 1, 1e-3);
  auto screen = app.headless().app().ReadScreen();
  ASSERT_TRUE(screen);
  const engine::Color rim = engine::Color::FromBytes(0x8c, 0x9a, 0x9c),
                      water = engine::Color::FromBytes(0x5f, 0xb4, 0xdc);
  const auto near = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
  };
  int between = 0, seenRim = 0, seenWater = 0;
  // The screen's middle column, 40 pixels either side of the water's top edge (y up in the texture).
  for (int y = 960 - 40; y <= 960 + 40; ++y) {
    const engine::Color c = screen->GetPixel(540, y);
    seenRim += near(c, rim);
    seenWater += near(c, water);
    between += !near(c, rim) && !near(c, water);
  }
  EXPECT_GT(seenRim, 20);
  EXPECT_GT(seenWater, 20);
  EXPECT_LE(between, 2);
}

TEST(LevelScenesTest, TheRevealJumpsTheCameraToTheElementAndFadesItInWithItsParts) {
  MapApp app;
  ShowLevel(app, LevelKey::FlyingShip, {});
  app.Run("set-pref statusIteamkey string 22\nmap reveal");
  // Over the element (kept inside the scene: 22 stands near its top edge), at the element size.
  const engine::Vec3 element = app.Object("/MapView/Level_FlyingShip/22")->transform().position();
  const engine::Vec3 cam = app.camera().transform().position();
  EXPECT_FLOAT_EQ(app.camera().orthographicSize, game::Zoom::ELEMENT_VIEW_SIZE);
  EXPECT_NEAR(cam.x, element.x, 1e-3);
  EXPECT_NEAR(cam.y, 16 - game::Zoom::ELEMENT_VIEW_SIZE, 1e-3);
  EXPECT_TRUE(app.camera().WorldViewRect().Contains({element.x, element.y}));
  // Half way through its 1.3 s.
  app.Run("wait 0.6");
  EXPECT_GT(app.Alpha(LevelKey::FlyingShip, "22"), 0.2f);
  EXPECT_LT(app.Alpha(LevelKey::FlyingShip, "22"), 1.0f);
  app.Run("wait 0.8");
  EXPECT_EQ(Visible(app, LevelKey::FlyingShip), (std::set<std::string>{"22", "el_22_2", "el_22_3"}));
}

TEST(LevelScenesTest, AStoredItemNameThatIsNoNumberRevealsNothing) {
  MapApp app;
  ShowLevel(app, LevelKey::BeachClub, {});
  const engine::Vec3 before = app.camera().transform().position();
  LogLines log("Error parse name element ");
  app.Run("set-pref statusIteamkey string \"own 3\"\nmap reveal\nwait 1.5");
  EXPECT_TRUE(Visible(app, LevelKey::BeachClub).empty());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Error parse name element own 3"), std::string::npos);
  EXPECT_EQ(app.camera().transform().position(), before);
}

// Each level's hide animation: the whole scene first, then the stages; at its end either every
// element hidden or (with the closing refresh) the finished pictures back.
TEST(LevelScenesTest, EachHideAnimationEndsAtItsTimeWithTheRightElementsShown) {
  struct Case {
    LevelKey key;
    double endsAt;  // seconds after ShowHideAnim
    std::set<std::string> visibleAtEnd;
  };
  // Pictures 2 and 9 are finished everywhere (9 has parts in FloatingMarket).
  const Case cases[] = {
      {LevelKey::JapanHome, 0.3 + 4 * 0.5 + 0.3, {"4", "21"}},
      {LevelKey::BeachClub, 3.1, {"2", "9"}},
      {LevelKey::FloatingMarket, 0.3 + 4 * 0.5 + 0.3, {"2", "el_2_2", "9", "el_9_2", "el_9_3", "el_9_4"}},
      {LevelKey::SeaTower, 0.3 + 5 * 0.5 + 0.3, {"2", "9"}},
      {LevelKey::FlyingShip, 0.3 + 2 * 0.5 + 0.3, {}},
      {LevelKey::TreeFarm, 0.3 + 3 * 0.5 + 0.3, {}},
  };
  MapApp app(180, 320);
  for (const Case& c : cases) {
    SCOPED_TRACE(game::LevelKeyName(c.key));
    ShowLevel(app, c.key, {2, 9});
    app.Run("map take-apart");
    // Shown whole first (TreeFarm's part follows its picture only on a refresh).
    std::set<std::string> all = Visible(app, c.key);
    EXPECT_EQ(all.size(), app.level(c.key).elements.size() +
                              (c.key == LevelKey::TreeFarm ? 0 : app.level(c.key).PartNames().size()));
    // One frame before the end something still fades; one frame after, the scene is at rest.
    // A tenth of a second before its end something still fades; a tenth after, it is at rest
    // (each timed step lands on the frame after its moment).
    const int endFrame = static_cast<int>(c.endsAt * 60 + 0.5);
    app.Frames(endFrame - 7);
    EXPECT_NE(Visible(app, c.key), c.visibleAtEnd);
    app.Frames(12);
    EXPECT_EQ(Visible(app, c.key), c.visibleAtEnd);
    for (const std::string& name : c.visibleAtEnd) EXPECT_FLOAT_EQ(app.Alpha(c.key, name), 1) << name;
    app.Frames(30);
    EXPECT_EQ(Visible(app, c.key), c.visibleAtEnd) << "nothing changes afterwards";
  }
}

}  // namespace
}  // namespace map_e2e
