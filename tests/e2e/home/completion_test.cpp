// Finishing a picture: the completion window by first finish and by a second opening, the count,
// the interstitial after it, restart and replay; the back key at home and on the board.

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "home_scene.h"
#include "support/scene_lookup.h"

namespace home_e2e {
namespace {

class CompletionScene : public HomeScene {
 protected:
  // Each shown button of the completion window keeps its label inside it and stands clear of the
  // panel's lower edge (the art's shadow and lip take its last 16 units).
  void ExpectButtonsFit() {
    engine::GameObject* panel = scene().FindByPath("/CompleteWindow/CompleteDialog");
    ASSERT_TRUE(panel);
    const engine::Rect frame = engine::RectTransform::Of(*panel).ScreenRect();
    const float unit = 640.0f / 1280;
    int shown = 0;
    for (const char* name : {"WinLevelButton", "WinRewardLevelButton", "RestartLevelButton",
                             "BackFromCompleteButton", "ReplayButton", "ShareButton"}) {
      engine::GameObject* button = panel->FindChild(name);
      if (!button || !button->activeInHierarchy()) continue;
      SCOPED_TRACE(name);
      ++shown;
      engine::GameObject* label = button->FindChild("Label");
      ASSERT_TRUE(label);
      // The label keeps off the art's rounded right end and fits its room.
      const engine::Rect art = engine::RectTransform::Of(*button).ScreenRect();
      const engine::Rect room = engine::RectTransform::Of(*label).ScreenRect();
      const float width = label->GetComponent<engine::Text>()->preferredWidth();
      EXPECT_LE(width, engine::RectTransform::Of(*label).size().x);
      EXPECT_LE(room.center().x + width * unit * 0.5f, art.xMax() - 24 * unit);
      EXPECT_GE(frame.yMax() - engine::RectTransform::Of(*button).ScreenRect().yMax(), 30 * unit);
    }
    EXPECT_EQ(shown, 4);
  }

  // Opens picture N from the library, with the interstitial of the board's opening closed.
  void OpenPicture(int n) {
    Script("open-picture JapanHome " + std::to_string(n) + "\n");
    CloseAdvert();
    Script("wait 0.2\n");
  }
};

TEST_F(CompletionScene, TheFirstFinishShowsTheRewardsAndCountsOnce) {
  Start();
  Script("tap StartGameButton\n");
  OpenPicture(1);
  PaintPicture();
  Script(
      "wait 0.4\nexpect CompleteDialog active\nexpect WinLevelButton active\nexpect WinRewardLevelButton "
      "active\n"
      "expect RestartLevelButton inactive\nexpect BackFromCompleteButton inactive\nexpect CloseButton "
      "active\n"
      "expect ReplayButton active\nexpect ShareButton active\nexpect "
      "/BoardScreen/BoardCanvas/SafeArea/Column/BackButton inactive\n"
      "expect-pref count_finish_image 1\nexpect-pref item_status_JapanHome_1 complete\n");
  EXPECT_EQ(Count("main", "image_finished_1"), 1);
  ExpectButtonsFit();
  // The celebration moves: its paper pieces fall while the window is up.
  engine::GameObject* piece = scene().FindByPath("/CompleteWindow/CompleteDialog/SalutWin/Piece");
  ASSERT_TRUE(piece && piece->activeInHierarchy());
  const engine::Vec2 before = piece->GetComponent<engine::RectTransform>()->anchoredPosition();
  Script("wait 0.5\n");
  EXPECT_NE(piece->GetComponent<engine::RectTransform>()->anchoredPosition().y, before.y);

  // The plain reward: +10 gold and home, where the thumbnail is finished.
  Script(
      "tap WinLevelButton\nexpect-pref Gold 50\nexpect HomeScreen active\n"
      "expect LibraryGrid/LibraryItem_1/CompleteImage active\n");
  EXPECT_EQ(Item("1").shownImage(), "color");

  // Opened again: restart and back instead of the rewards, and no new count.
  OpenPicture(1);
  Script(
      "frames 1\nexpect CompleteDialog active\nexpect RestartLevelButton active\n"
      "expect BackFromCompleteButton active\nexpect WinLevelButton inactive\nexpect WinRewardLevelButton "
      "inactive\n"
      "expect-pref count_finish_image 1\n");
  ExpectButtonsFit();
  // Restart: 100 gold and the picture stored untouched again.
  Script(
      "tap RestartLevelButton\nexpect-pref Gold 150\nexpect-pref item_status_JapanHome_1 none\nwait 0.4\n"
      "expect CompleteDialog inactive\nexpect BackButton active\n");
  EXPECT_EQ(Count("main", "image_finished_1"), 1);
}

TEST_F(CompletionScene, NoInterstitialAfterTheFirstPictureOfTheFirstLevelOneAfterTheSecond) {
  Start();
  Script("tap StartGameButton\n");
  OpenPicture(1);
  int before = Count("revenue", "show_interstitial");
  PaintPicture();
  Script("wait 0.5\n");
  EXPECT_EQ(Count("revenue", "show_interstitial"), before);

  // The first back key closes the completion window over the board, the second leaves the board.
  Script("key back\nwait 0.4\nkey back\n");
  OpenPicture(2);
  before = Count("revenue", "show_interstitial");
  PaintPicture();
  Script("wait 0.25\n");
  EXPECT_EQ(Count("revenue", "show_interstitial"), before) << "not before 0.3 s";
  Script("wait 0.1\n");
  EXPECT_EQ(Count("revenue", "show_interstitial"), before + 1);
}

// "Next picture" goes home as the window's way home does (with the plain reward after a first
// finish) and opens the first unfinished picture after this one, as a tap on its thumbnail does;
// what coming home brings (here the rate prompt at the third finished picture) keeps its turn.
TEST_F(CompletionScene, NextPictureOpensTheFirstUnfinishedPictureAfterThisOne) {
  Start();
  Script("tap StartGameButton\nset-pref item_status_JapanHome_2 string complete\n");
  OpenPicture(1);
  PaintPicture();
  Script("wait 0.5\n");
  CloseAdvert();
  Script(
      "expect CompleteDialog/NextPictureButton active\ntap NextPictureButton\nframes 2\n"
      "expect BoardScreen active\nexpect-pref Gold 50\nexpect-pref item_status_JapanHome_1 complete\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_3") << "2 is finished already";
  CloseAdvert();
  PaintPicture();
  Script("wait 0.5\n");
  CloseAdvert();
  Script(
      "tap NextPictureButton\nframes 2\nexpect BoardScreen active\nwait 1.3\nexpect GameRateWindow active\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_4");
}

// After the last of the level's pictures it wraps round to the first unfinished one; a picture
// that is not the level's own goes on with the level's first unfinished one; with none left the
// button is hidden.
TEST_F(CompletionScene, NextPictureWrapsRoundAndHidesWhenNoneIsLeft) {
  Start();
  std::string statuses = "tap StartGameButton\n";
  for (int n = 1; n <= PICTURES; ++n)
    if (n != 5 && n != 12 && n != PICTURES)
      statuses += "set-pref item_status_JapanHome_" + std::to_string(n) + " string complete\n";
  Script(statuses);
  OpenPicture(PICTURES);
  PaintPicture();
  Script("wait 0.5\n");
  CloseAdvert();
  Script("tap NextPictureButton\nframes 2\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_5");
  CloseAdvert();
  // Another level's picture, found all painted as it opens.
  Script(
      "key back\nwait 0.3\nset-pref item_status_BeachClub_1 string painting\n"
      "set-pref game_progress_BeachClub_1 string " +
      std::string(65536, '1') + "\nopen-picture BeachClub 1\nwait 0.5\n");
  CloseAdvert();
  Script("tap NextPictureButton\nframes 2\nexpect BoardScreen active\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_5");
  CloseAdvert();
  Script("key back\nwait 0.3\n");
  Script("set-pref item_status_JapanHome_5 string complete\n");
  OpenPicture(12);
  PaintPicture();
  Script("wait 0.5\nexpect CompleteDialog active\nexpect NextPictureButton inactive\n");
}

// The relative luminance of a colour (sRGB, as contrast ratios are reckoned).
double Luminance(engine::Color c) {
  const auto channel = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(engine::Color a, engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every button of the completion window, in both of its forms, reads at 4.5:1 or better: its label's
// colour against its art's own colours where the letters stand (the middle of the art's face,
// above its lip), taken from the texture the button draws. Its icons tell its buttons apart.
TEST_F(CompletionScene, TheWindowsLabelsReadAgainstTheirButtons) {
  Start();
  Script("tap StartGameButton\nads nofill\n");
  OpenPicture(1);
  PaintPicture();
  Script("wait 0.5\n");
  int checked = 0;
  const auto check = [&] {
    engine::GameObject* panel = scene().FindByPath("/CompleteWindow/CompleteDialog");
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    for (const auto& child : panel->children()) {
      engine::GameObject* label = child->FindChild("Label");
      auto* art = child->GetComponent<engine::Image>();
      if (!child->activeInHierarchy() || !label || !art || !art->sprite) continue;
      SCOPED_TRACE(child->name());
      const engine::Texture& texture = *art->sprite.texture;
      const engine::Color ink = test_support::ComponentOf<engine::Text>(*label).color;
      double worst = 100;
      const int x = texture.width() / 2;
      for (int y = texture.height() * 30 / 100; y < texture.height() * 75 / 100; ++y)
        worst = std::min(worst, Contrast(ink, texture.GetPixel(x, y)));
      EXPECT_GE(worst, 4.5);
      ++checked;
    }
  };
  check();
  // The advert's reward, the time-lapse, sharing and the export: four icons of their own.
  std::set<const engine::Texture*> icons;
  for (const char* name : {"WinRewardLevelButton", "WatchButton", "ShareButton", "ExportButton"})
    icons.insert(test_support::ComponentAt<engine::Image>(
                     scene(), std::string("/CompleteWindow/CompleteDialog/") + name + "/Icon")
                     .sprite.texture.get());
  EXPECT_EQ(icons.size(), 4u);
  // Opened again: restart and back.
  Script("tap WinLevelButton\nwait 0.3\n");
  OpenPicture(1);
  Script("frames 2\nexpect RestartLevelButton active\n");
  check();
  EXPECT_GE(checked, 11);
}

TEST_F(CompletionScene, ReplayPaintsTheSamePictureFromScratch) {
  Start();
  OpenPicture(3);
  PaintPicture();
  Script("wait 0.4\ntap ReplayButton\nwait 0.4\n");
  CloseAdvert();
  Script("expect CompleteDialog inactive\nexpect BackButton active\n");
  game::Board& board = test_support::InstanceOf<game::Board>();
  EXPECT_TRUE(board.loaded());
  EXPECT_FALSE(board.IsGameComplete());
  EXPECT_TRUE(board.tiles().painted().empty());
  EXPECT_EQ(board.GetNotPaintedTiles().size(), 2u);
  EXPECT_FALSE(prefs().HasKey("item_status_JapanHome_3"));
  EXPECT_FALSE(prefs().HasKey("game_progress_JapanHome_3"));
  // Painted again, it finishes again.
  PaintPicture();
  Script("wait 0.4\nexpect CompleteDialog active\nexpect-pref count_finish_image 2\n");
}

TEST_F(CompletionScene, TheLastPictureOfTheLevelShowsTheLevelWindowOnTheWayHome) {
  Start();
  std::string finished;
  for (int n = 1; n < PICTURES; ++n)
    finished += "set-pref item_status_JapanHome_" + std::to_string(n) + " string complete\n";
  Script(finished + "tap StartGameButton\n");
  OpenPicture(PICTURES);
  const int asked = Count("revenue", "show_interstitial");
  PaintPicture();
  Script("wait 0.5\nexpect CompleteDialog active\nexpect-pref count_finish_image 1\n");
  EXPECT_TRUE(controller().isLevelComplete);
  EXPECT_EQ(Count("revenue", "show_interstitial"), asked) << "the level's completion asks for none";

  // Home stays hidden until the level window is done with.
  Script(
      "tap WinLevelButton\nexpect HomeScreen inactive\nwait 1.9\nexpect CompleteLevelWindow inactive\n"
      "wait 0.2\nexpect CompleteLevelWindow active\nwait 1.6\n");
  // The medal, the title and the button stand apart, top to bottom, inside the panel.
  const auto rect = [&](const std::string& name) {
    return engine::RectTransform::Of(*scene().FindByPath("/CompleteLevelWindowCanvas/CompleteLevelBackground/"
                                                         "CompleteLevelWindow" +
                                                         name))
        .ScreenRect();
  };
  const engine::Rect panel = rect(""), medal = rect("/CompleteImage"), title = rect("/Title"),
                     next = rect("/NextLevelButton");
  const float unit = 640.0f / 1280;
  EXPECT_GE(title.y - medal.yMax(), 10 * unit);
  EXPECT_GE(next.y - title.yMax(), 20 * unit);
  EXPECT_GE(medal.y - panel.y, 40 * unit);
  Script("tap NextLevelButton\nwait 0.3\nexpect CompleteLevelWindow inactive\nexpect HomeScreen active\n");
  EXPECT_FALSE(controller().isLevelComplete);
}

TEST_F(CompletionScene, TheBackKeyQuitsOnlyFromTheHomeScreen) {
  Start();
  OpenPicture(2);
  Script("key back\nexpect HomeScreen active\nframes 2\n");
  EXPECT_FALSE(app().quitting()) << "the press that left the board does not also quit";
  Script("open-window reward bucket\nwait 0.4\nkey back\nwait 0.4\nexpect RewardWindow inactive\n");
  EXPECT_FALSE(app().quitting()) << "a window over the home screen takes the key first";
  Script("key back\n");
  EXPECT_TRUE(app().quitting());
}

}  // namespace
}  // namespace home_e2e
