/*
 * Drives a headless app with short scripts, then checks the result of Run and what the scene, the
 * input service, the store and the written files show. Several Run calls in one test share the
 * same app, so scene changes, stored keys and elapsed frames carry over from one to the next.
 * Between calls the tests add their own objects to the scene, as obstacles, as targets or as
 * probes that record what reaches them. A script is checked as a whole before its first line runs,
 * so the failure tests have to tell an error of the check from an error of the run.
 */
#include "app/script/script_runner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/input.h"
#include "engine/input/pointer_target.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

using testing::HeadlessApp;
using testing::ReadText;
using testing::TempDir;

// Small screen: the software renderer is quick at this size and every rule is the same.
constexpr int W = 360;
// The expected messages spell out 360x640, and the world tap's screen point is worked out from it,
// so a different size means changing those as well.
constexpr int H = 640;

// Each test gets a new fixture, and with it a folder and a store of its own, so keys set by one
// test are not seen by another.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() : run_(testing::ReturningPlayer(dir_ / "data"), Settings{}, W, H) {}
  // A fatal assertion in SetUp keeps the test body from running on an app that did not start.
  void SetUp() override { ASSERT_TRUE(run_.started()) << run_.startError(); }

  // Relative file names in a script, such as those of screenshot, dump and prefs, land in the
  // test's folder.
  int Run(const std::string& script) { return run_.Run(script, dir_.path()); }
  engine::Scene& scene() { return run_.app().scene(); }
  // The result of the lookup is dereferenced directly, so the path must name an existing object.
  engine::GameObject& Find(const std::string& path) { return *scene().FindByPath(path); }

  // Declared before run_ because the constructor builds the app's data folder from it; the folder
  // is also removed only after the app is gone.
  TempDir dir_;
  HeadlessApp run_;
};

// The button and the tab are checked before the tap and again after it with their states swapped,
// so the change must come from the tap. A path with a leading slash starts at the root, while a
// shorter one matches the end of an object's path.
TEST_F(ScriptRunnerTest, TapOnTheStartButtonShowsTheLibrary) {
  EXPECT_EQ(Run(R"(
    expect NoWork/Title text "No works yet"
    expect StartGameButton text "Play"     # a button shows its label's text
    expect LibraryTab inactive
    tap StartGameButton
    expect LibraryTab active
    expect /HomeScreen/Tabs/LibraryTab/LibraryGrid/LibraryItem_1 active
    expect StartGameButton inactive
  )"),
            0)
      << run_.lastError();
}

TEST_F(ScriptRunnerTest, AFailingLineStopsTheRunAndSaysWhy) {
  struct Case {
    std::string script;
    std::string error;
  };
  // All cases run in the same app, so their order matters: the one that expects no key "Gold" has
  // to come before the one that successfully sets it to 4.
  const Case cases[] = {
      {"frames 1\nfly away\n", "line 2: unknown command \"fly\""},
      {"tap\n", "line 1: tap: wrong number of arguments; usage: tap PATH"},
      {"wait soon\n", "line 1: wait: SECONDS must be a number of seconds"},
      {"expect Title text \"Hue\n", "line 1: a quoted text is not closed"},
      {"expect Title visible\n", "line 1: expect: expected active, inactive or text"},
      {"expect NoWork/Title text \"Hue\"\n",
       "line 1: expect: /HomeScreen/Tabs/MyWorkTab/NoWork/Title shows \"No works yet\", expected \"Hue\""},
      {"tap Nothing\n", "line 1: tap: no object matches \"Nothing\""},
      {"tap LoadImage\n",
       "line 1: tap: no active object matches \"LoadImage\" (inactive: /HomeScreen/LoadImage)"},
      {"tap /StartGameButton\n", "line 1: tap: no object matches \"/StartGameButton\""},
      {"expect MapButton inactive\n", "line 1: expect: /HomeScreen/MapButton is active"},
      {"expect-pref Gold 40\n", "line 1: expect-pref: the store has no key \"Gold\""},
      {"set-pref Gold int 4x\n", "line 1: set-pref: \"4x\" is not a whole number"},
      {"set-pref Gold double 4\n", "line 1: set-pref: the type must be int, float or string"},
      {"set-pref Gold int 4\nexpect-pref Gold 5\n", "line 2: expect-pref: \"Gold\" is 4 (int), expected 5"},
      {"clock 5\n", "line 1: clock: the clock only moves forward"},
      {"finger-down one 1 1\n", "line 1: finger-down: ID must be a whole number from 0"},
      {"finger-up 1 1 9999\n", "line 1: finger-up: point (1, 9999) is outside the 360x640 screen"},
      {"expect-count colours 3\n", "line 1: expect-count: count painted, unpainted or tiles"},
      {"expect-count painted 3\n", "line 1: expect-count: no picture is open"},
      {"tap-at 400 10\n", "line 1: tap-at: point (400, 10) is outside the 360x640 screen"},
      {"key nosuchkey\n", "line 1: key: unknown key \"nosuchkey\""},
      {"screenshot shot.jpg\n", "line 1: screenshot: the file name must end in .png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), ScriptRunner::FAILED) << c.script;
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test and the message may go on after the listed text.
    EXPECT_EQ(run_.lastError().rfind(c.error, 0), 0u) << "got: " << run_.lastError();
  }
}

TEST_F(ScriptRunnerTest, TheWholeScriptIsCheckedBeforeAnyLineRuns) {
  EXPECT_EQ(Run("set-pref Early int 1\nframes 1\nframes many\n"), ScriptRunner::FAILED);
  EXPECT_EQ(run_.lastError().rfind("line 3: ", 0), 0u);
  EXPECT_FALSE(run_.app().prefs().HasKey("Early"));
}

TEST_F(ScriptRunnerTest, NumbersOutOfRangeAreErrorsOfTheCheckBeforeTheRun) {
  // Some values go just past an hour: 3601 seconds, or 216001 frames, which is 3600 times 60 plus
  // one. Others do not fit their type: 2147483648 is one more than a signed 32-bit integer holds,
  // and 1e39 is beyond a float.
  const char* lines[] = {
      "wait 1e308",
      "wait 3601",
      "sleep 3601",
      "sleep -1",
      "frames 2147483648",
      "frames 216001",
      "tap-at 1e30 1e30",
      "press -1e6 5",
      "drag 0 0 10 10 1e9",
      "pinch 100 100 10 1e12 1",
      "wheel 10 10 1e300",
      "clock +1e300",
      "set-pref F float 1e39",
      "set-pref I int 2147483648",
      "frames 99999999999999999999",
  };
  for (const char* line : lines) {
    EXPECT_EQ(Run(std::string("set-pref Early int 1\n") + line + "\n"), ScriptRunner::FAILED) << line;
    EXPECT_EQ(run_.lastError().rfind("line 2: ", 0), 0u) << line << ": " << run_.lastError();
    EXPECT_FALSE(run_.app().prefs().HasKey("Early")) << line;
  }
  // The largest allowed values still pass the check (and the run fails on the screen edge).
  EXPECT_EQ(Run("tap-at 100000 5\n"), ScriptRunner::FAILED);
  // This message comes from the run, where the point is compared with the screen, and not from the
  // range check.
  EXPECT_NE(run_.lastError().find("outside the"), std::string::npos) << run_.lastError();
}

TEST_F(ScriptRunnerTest, AnAmbiguousPathFailsAndALongerOneDecides) {
  // Two active objects share a name under different parents, so the bare name cannot pick one of
  // them.
  for (const char* parent : {"/HomeScreen/MapButton", "/HomeScreen/SettingsCorner"}) {
    engine::GameObject& twin = scene().CreateObject("Twin", &Find(parent));
    twin.AddComponent<engine::RectTransform>();
  }
  EXPECT_EQ(Run("expect Twin active\n"), ScriptRunner::FAILED);
  EXPECT_EQ(run_.lastError(),
            "line 1: expect: \"Twin\" is ambiguous: 2 active objects match (/HomeScreen/MapButton/Twin, "
            "/HomeScreen/SettingsCorner/Twin)");
  // One parent name in front is enough to decide, and so is the full path.
  EXPECT_EQ(Run("expect SettingsCorner/Twin active\nexpect /HomeScreen/MapButton/Twin active\n"), 0)
      << run_.lastError();
}

TEST_F(ScriptRunnerTest, TapRefusesWhatAPlayerCouldNotTouch) {
  auto& button = *Find("/HomeScreen/StartGameButton").GetComponent<engine::RectTransform>();
  // Kept so that the button can be put back: the covered case further down needs it on screen, or
  // it would be refused as not visible instead.
  engine::Vec2 home = button.anchoredPosition();

  // Far to the side of a screen 360 wide.
  button.SetAnchoredPosition({5000, 0});
  EXPECT_EQ(Run("tap StartGameButton\n"), ScriptRunner::FAILED);
  EXPECT_NE(run_.lastError().find("is not visible"), std::string::npos) << run_.lastError();

  // Inside a mask that lies elsewhere: laid out, but clipped away.
  button.SetAnchoredPosition(home);
  // The masked window is only 50 by 50 and its child is placed 300 off in both directions, so no
  // part of the child shows through.
  engine::GameObject& window = scene().CreateObject("Window", &Find("/HomeScreen"));
  auto& windowRect = window.AddComponent<engine::RectTransform>();
  windowRect.SetAnchors({0, 0}, {0, 0});
  windowRect.SetSizeDelta({50, 50});
  window.AddComponent<engine::Mask>();
  engine::GameObject& clipped = scene().CreateObject("Clipped", &window);
  clipped.AddComponent<engine::RectTransform>().SetAnchoredPosition({300, 300});
  clipped.AddComponent<engine::Image>();
  EXPECT_EQ(Run("tap Clipped\n"), ScriptRunner::FAILED);
  EXPECT_NE(run_.lastError().find("/HomeScreen/Window/Clipped is not visible"), std::string::npos)
      << run_.lastError();

  // A panel over the button takes the press: the tap must not go through it.
  engine::GameObject& cover = scene().CreateObject("Cover", &Find("/HomeScreen"));
  cover.AddComponent<engine::RectTransform>().SetStretch();
  cover.AddComponent<engine::Image>();
  EXPECT_EQ(Run("tap StartGameButton\n"), ScriptRunner::FAILED);
  EXPECT_NE(run_.lastError().find("is covered at"), std::string::npos) << run_.lastError();
  // The message also names the object in the way, which tells a script's writer what to close.
  EXPECT_NE(run_.lastError().find("by /HomeScreen/Cover"), std::string::npos) << run_.lastError();
  EXPECT_EQ(Run("expect LibraryTab inactive\n"), 0) << "the refused tap pressed nothing";
}

// Counts what the pointer does to a world collider.
class TileProbe : public engine::Component, public engine::PointerTarget {
 public:
  // Counted separately, so that a press without its release, or a doubled one, would show.
  int downs = 0, ups = 0;
  void OnPointerDown() override { ++downs; }
  void OnPointerUp() override { ++ups; }
};

TEST_F(ScriptRunnerTest, TapReachesWorldCollidersThroughTheirCamera) {
  engine::GameObject& cameraObject = scene().CreateObject("BoardCamera");
  cameraObject.transform().SetLocalPosition({0, 0, -10});
  // The orthographic size is half the visible height: 10 units fill 640 pixels, or 64 pixels a
  // unit. From the centre (180, 320), the tile at (1, -2) comes to x = 180 + 64 = 244 and y = 320
  // + 128 = 448, as screen y grows downwards.
  cameraObject.AddComponent<engine::Camera>().orthographicSize = 5;
  engine::GameObject& tile = scene().CreateObject("Tile");
  tile.transform().SetLocalPosition({1, -2, 0});
  tile.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
  auto& probe = tile.AddComponent<TileProbe>();
  engine::GameObject& far = scene().CreateObject("FarTile");
  // At 64 pixels a unit this is 3200 pixels right of the centre, well past the edge.
  far.transform().SetLocalPosition({50, 0, 0});
  far.AddComponent<engine::BoxCollider2D>();

  // (1, -2) is at (244, 448) on screen; the home screen, which would take the press, is put away.
  Find("/HomeScreen").SetActive(false);
  EXPECT_EQ(Run("tap Tile\n"), 0) << run_.lastError();
  EXPECT_EQ(probe.downs, 1);
  EXPECT_EQ(probe.ups, 1);
  EXPECT_EQ(Run("tap FarTile\n"), ScriptRunner::FAILED);
  EXPECT_NE(run_.lastError().find("/FarTile is off screen"), std::string::npos) << run_.lastError();
  // This object has only a camera, with neither a rectangle nor a collider to touch.
  EXPECT_EQ(Run("tap BoardCamera\n"), ScriptRunner::FAILED);
  EXPECT_NE(run_.lastError().find("cannot be tapped"), std::string::npos) << run_.lastError();
}

// Records what the input service reports, frame by frame.
class InputProbe : public engine::Component {
 public:
  // These are totals since the probe was added and are not reset between Run calls, so a second
  // gesture in the same test brings presses to 2.
  int presses = 0, releases = 0, backs = 0, moveFrames = 0, maxTouches = 0;
  // A distance cannot be negative, so -1 marks that no pinch has been seen yet.
  float wheel = 0, firstPinch = -1, lastPinch = -1;
  engine::Vec2 pressAt, releaseAt;

 protected:
  void Update() override {
    // The service is looked up each frame, and a frame without one records nothing.
    const auto* input = scene().GetService<engine::Input>();
    if (!input) return;
    const auto& in = *input;
    if (in.pointerPressedThisFrame()) {
      ++presses;
      pressAt = in.pointerPosition();
    }
    if (in.pointerReleasedThisFrame()) {
      ++releases;
      releaseAt = in.pointerPosition();
    }
    // Counts frames in which the held pointer moved, not single move events.
    if (in.pointerHeld() && in.pointerDelta().Length() > 0) ++moveFrames;
    if (in.BackPressedThisFrame()) ++backs;
    wheel += in.wheelDelta();
    maxTouches = std::max(maxTouches, in.touchCount());
    // The first distance is kept and the last one overwritten in each frame with exactly two
    // touches, so the pair gives the spread at the start and at the end of a pinch.
    if (in.touchCount() == 2) {
      const auto& t = in.touches();
      float d = engine::Vec2::Distance(t[0].position, t[1].position);
      if (firstPinch < 0) firstPinch = d;
      lastPinch = d;
    }
  }
};

TEST_F(ScriptRunnerTest, GesturesArriveAsTheInputServiceReportsThem) {
  auto& probe = scene().CreateObject("Probe").AddComponent<InputProbe>();
  ASSERT_EQ(Run("press 10 20\nmove 30 40\nrelease 30 40\n"), 0) << run_.lastError();
  EXPECT_EQ(probe.presses, 1);
  EXPECT_EQ(probe.releases, 1);
  EXPECT_EQ(probe.pressAt, (engine::Vec2{10, 20}));
  EXPECT_EQ(probe.releaseAt, (engine::Vec2{30, 40}));

  // The press, move and release above may have counted move frames too; clearing them leaves those
  // of the drag alone.
  probe.moveFrames = 0;
  ASSERT_EQ(Run("drag 20 600 20 100 0.5\n"), 0) << run_.lastError();
  EXPECT_EQ(probe.presses, 2);
  EXPECT_EQ(probe.releases, 2);
  EXPECT_EQ(probe.moveFrames, 30) << "one move per frame for half a second";
  EXPECT_EQ(probe.releaseAt, (engine::Vec2{20, 100}));

  // The two wheel turns add up to -3 + 1 = -2, so both the sign and the sum are tested.
  ASSERT_EQ(Run("pinch 180 320 100 300 0.25\nwheel 100 100 -3\nwheel 100 100 1\nkey back\n"), 0)
      << run_.lastError();
  EXPECT_EQ(probe.maxTouches, 2);
  EXPECT_NEAR(probe.firstPinch, 100, 0.01);
  EXPECT_NEAR(probe.lastPinch, 300, 0.01);
  EXPECT_FLOAT_EQ(probe.wheel, -2);
  EXPECT_EQ(probe.backs, 1);
}

TEST_F(ScriptRunnerTest, FingersGoDownMoveAndLiftOneByOne) {
  // The finger IDs 3 and 7 are neither consecutive nor start at 0, so the test does not lean on
  // IDs being positions in a list.
  auto& probe = scene().CreateObject("Probe").AddComponent<InputProbe>();
  // A second finger joins while the first is down, moves and lifts; the first drives the pointer.
  ASSERT_EQ(Run("finger-down 3 10 20\nfinger-down 7 110 20\nfinger-move 7 210 20\nfinger-up 7 210 20\n"
                "finger-move 3 15 25\nfinger-up 3 15 25\n"),
            0)
      << run_.lastError();
  // Two fingers went down, yet the pointer was pressed once: the second finger only adds a touch.
  EXPECT_EQ(probe.presses, 1);
  EXPECT_EQ(probe.releases, 1);
  EXPECT_EQ(probe.pressAt, (engine::Vec2{10, 20}));
  EXPECT_EQ(probe.releaseAt, (engine::Vec2{15, 25}));
  EXPECT_EQ(probe.maxTouches, 2);
  // Both fingers are at height 20, so the distance is the difference in x: 110 - 10 = 100 at
  // first, then 210 - 10 = 200 after the move.
  EXPECT_NEAR(probe.firstPinch, 100, 0.01);
  EXPECT_NEAR(probe.lastPinch, 200, 0.01);
}

TEST_F(ScriptRunnerTest, TimeCommandsMoveTheRightClocks) {
  engine::Scene& s = scene();
  // A frozen clock moves only when told to. On a running one, the time the frames take would spoil
  // the exact comparison below.
  s.wallClock().Freeze(1'000'000);
  auto before = s.time().frameCount();
  ASSERT_EQ(Run("frames 7\nwait 0.5\nclock +24\nclock +0.5\n"), 0) << run_.lastError();
  // One first frame, then 7, then 30.
  EXPECT_EQ(s.time().frameCount() - before, 38u);
  // The clock's steps are in hours: 24 + 0.5 hours is 88200 seconds. The frames stepped by wait
  // leave this clock alone.
  EXPECT_DOUBLE_EQ(s.wallClock().NowLocalSeconds(), 1'000'000 + 24.5 * 3600);
}

TEST_F(ScriptRunnerTest, SleepWaitsOnTheWallClockAndStepsFramesAtTheFrameRate) {
  engine::Scene& s = scene();
  ASSERT_EQ(Run("frames 1\n"), 0) << run_.lastError();
  const auto before = s.time().frameCount();
  // Measured with the steady clock, independently of the scene's own clocks, because sleep has to
  // take real time.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Run("sleep 0.25\n"), 0) << run_.lastError();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto stepped = s.time().frameCount() - before - 1;  // less the script's first frame
  EXPECT_GE(took, 0.25);
  // One frame per sixtieth of a second at most, fewer when frames are slow; never none.
  EXPECT_GE(stepped, 1u);
  // A quarter of a second at sixty frames a second is 15.
  EXPECT_LE(stepped, 15u);
}

// wait-for runs its line again, a frame at a time, until the state holds: the settings panel slides
// out for 0.3 s after its close button, so it is still active for some frames after the tap.
TEST_F(ScriptRunnerTest, WaitForStepsFramesUntilTheStateHoldsOrFailsAfterItsTime) {
  // The closing expect proves that the panel is still active when the next script starts, so
  // wait-for really has something to wait for.
  ASSERT_EQ(Run("tap SettingsButton\nwait 0.4\ntap SettingsPanel/CloseButton\nexpect SettingsPanel active\n"),
            0)
      << run_.lastError();
  const auto before = scene().time().frameCount();
  // The 30 is a limit in seconds, not a fixed wait: the line ends as soon as the panel is
  // inactive.
  ASSERT_EQ(Run("wait-for SettingsPanel inactive 30\n"), 0) << run_.lastError();
  // A slide of 0.3 s is about 18 frames. At least 5 shows that frames were stepped while waiting,
  // without tying the test to an exact count.
  EXPECT_GE(scene().time().frameCount() - before, 5u);
  // The panel is closed by now and nothing reopens it, so the time runs out.
  EXPECT_EQ(Run("wait-for SettingsPanel active 0.2\n"), ScriptRunner::FAILED);
  EXPECT_NE(run_.lastError().find("after 0.2 s"), std::string::npos) << run_.lastError();
  // The line gives no time and is refused for its state word, not for its number of arguments.
  EXPECT_EQ(Run("wait-for SettingsPanel shown\n"), ScriptRunner::FAILED);
  EXPECT_NE(run_.lastError().find("expected active or inactive"), std::string::npos) << run_.lastError();
}

TEST_F(ScriptRunnerTest, ScreenshotIsAPngOfTheScreenInAFolderMadeForIt) {
  // The folder "shots" does not exist beforehand; the command has to create it.
  ASSERT_EQ(Run("screenshot shots/first.png\n"), 0) << run_.lastError();
  auto loaded = engine::LoadImageFile(dir_ / "shots/first.png");
  ASSERT_TRUE(loaded) << loaded.error();
  const std::shared_ptr<engine::Texture>& picture = *loaded;
  EXPECT_EQ(picture->width(), W);
  EXPECT_EQ(picture->height(), H);
  // Top-left corner (texture row H - 1): the home screen's bright sky, not black.
  engine::Color corner = picture->GetPixel(0, H - 1);
  EXPECT_GT(corner.b, 0.9f);
  EXPECT_EQ(corner.a, 1.0f);
}

TEST_F(ScriptRunnerTest, DumpAndPrefsDescribeSceneAndStore) {
  ASSERT_EQ(Run("set-pref Gold int 40\nset-pref Ratio float 0.5\nset-pref Name string \"A|B\"\n"
                "prefs store.json\ndump scene.json\n"),
            0)
      << run_.lastError();
  auto store = nlohmann::json::parse(ReadText(dir_ / "store.json"));
  // The store's file keeps the type beside each value, so an int and a float can be told apart
  // when read back.
  EXPECT_EQ(store["Gold"], (nlohmann::json{{"type", "int"}, {"value", 40}}));
  EXPECT_EQ(store["Ratio"], (nlohmann::json{{"type", "float"}, {"value", 0.5}}));
  EXPECT_EQ(store["Name"], (nlohmann::json{{"type", "string"}, {"value", "A|B"}}));

  auto dump = nlohmann::json::parse(ReadText(dir_ / "scene.json"));
  EXPECT_EQ(dump["screen"]["width"], W);
  // No picture has been opened in this test, so the colour image is null while a number is already
  // selected.
  EXPECT_EQ(dump["gameState"]["selectedNumber"], 1);
  EXPECT_TRUE(dump["gameState"]["colorImage"].is_null());
  // The flags start false and are set only when their object turns up, so an object absent from
  // the dump fails the test instead of being skipped.
  bool sawButton = false, sawLabel = false, sawMessage = false;
  for (const auto& o : dump["objects"]) {
    if (o["path"] == "/HomeScreen/StartGameButton") {
      sawButton = true;
      EXPECT_TRUE(o["active"].get<bool>());
      EXPECT_GT(o["rect"]["width"].get<float>(), 0);
      EXPECT_FALSE(o.contains("text")) << "the label carries the text";
    }
    // This flag carries the check itself: a label with any other text leaves it false.
    if (o["path"] == "/HomeScreen/StartGameButton/Label") sawLabel = o["text"] == "Play";
    if (o["path"] == "/HomeScreen/LoadImage") sawMessage = !o["active"].get<bool>();
  }
  EXPECT_TRUE(sawButton);
  EXPECT_TRUE(sawLabel);
  EXPECT_TRUE(sawMessage);
}

TEST_F(ScriptRunnerTest, QuitSavesAndStopsTheScript) {
  // The last line would fail if it ran, since no object has that name; a result of 0 shows that
  // quit ended the script before it.
  ASSERT_EQ(Run("set-pref Gold int 9\nquit\nexpect Nothing active\n"), 0) << run_.lastError();
  EXPECT_TRUE(run_.app().quitting());
  // Opened a second time from its file, so the value read is the one on disk and not the running
  // app's copy.
  auto reopened = engine::Prefs::Open(dir_ / "data/prefs.db");
  EXPECT_EQ(reopened->GetInt("Gold"), 9);
}

TEST_F(ScriptRunnerTest, GoingToTheBackgroundSavesAtOnce) {
  ASSERT_EQ(Run("set-pref Gold int 12\n"), 0);
  // Shows that set-pref alone has not reached the disk, so the value found below must have been
  // saved by the event.
  EXPECT_FALSE(engine::Prefs::Open(dir_ / "data/prefs.db")->HasKey("Gold")) << "not saved yet";
  // The phone sends this and may stop the app right after: the event filter saves before it returns.
  SDL_Event event{};
  event.type = SDL_APP_WILLENTERBACKGROUND;
  // SDL calls the event filter inside this function, before queueing the event, so the save is
  // done when it returns and no frame has to be stepped.
  SDL_PushEvent(&event);
  EXPECT_EQ(engine::Prefs::Open(dir_ / "data/prefs.db")->GetInt("Gold"), 12);
}

TEST_F(ScriptRunnerTest, NewCommandsJoinTheTable) {
  int seen = 0;
  // A command works in two stages: the outer function reads the arguments and returns a step, and
  // the step does the work when the line runs.
  run_.runner().AddCommand(
      {"count", "count N", 1, 1, [&seen](const ScriptArgs& a, std::string&) -> ScriptStep {
         int n = std::stoi(a[0].text);
         // The number is copied into the step, which therefore does not need the arguments later;
         // the total is held by reference and outlives both runs. Returning nullopt means the line
         // succeeded.
         return [&seen, n](ScriptContext&) -> std::optional<std::string> {
           seen += n;
           return std::nullopt;
         };
       }});
  EXPECT_EQ(Run("count 2\ncount 3\n"), 0);
  // 2 + 3: each line got a step with its own number.
  EXPECT_EQ(seen, 5);
}

}  // namespace
}  // namespace app
