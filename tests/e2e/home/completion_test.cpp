// Finishing a picture: the completion window by first finish and by a second opening, the count,
// the interstitial after it, restart and replay; the back key at home and on the board.

#include "engine/ui/rect_transform.h"
#include "game/board/board.h"
#include "home_scene.h"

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

// The daily bonus (2 s after coming home from a finished picture) and the rate prompt (1.2 s after
// the third) are the home screen's: a player who has gone on to the next picture meanwhile meets
// neither over the board.
TEST_F(CompletionScene, TheHomeScreensWindowsStayAwayFromTheNextPicture) {
  Start();
  Script(
      "tap StartGameButton\nset-pref item_status_JapanHome_1 string complete\n"
      "set-pref item_status_JapanHome_2 string complete\n");
  for (int picture : {3, 4}) {
    SCOPED_TRACE(picture);
    OpenPicture(picture);
    PaintPicture();
    Script("wait 0.5\n");
    CloseAdvert();
    Script("tap WinLevelButton\nwait 0.3\nexpect HomeScreen active\n");
    OpenPicture(picture + 2);
    Script(
        "wait 2.5\nexpect BoardScreen active\nexpect GameRateWindowBackground inactive\n"
        "expect DailyWindowBackground inactive\nkey back\nwait 0.3\n");
  }
}

TEST_F(CompletionScene, ReplayPaintsTheSamePictureFromScratch) {
  Start();
  OpenPicture(3);
  PaintPicture();
  Script("wait 0.4\ntap ReplayButton\nwait 0.4\n");
  CloseAdvert();
  Script("expect CompleteDialog inactive\nexpect BackButton active\n");
  game::Board& board = *game::Board::instance;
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
  EXPECT_FALSE(app_->quitting()) << "the press that left the board does not also quit";
  Script("open-window reward bucket\nwait 0.4\nkey back\nwait 0.4\nexpect RewardWindow inactive\n");
  EXPECT_FALSE(app_->quitting()) << "a window over the home screen takes the key first";
  Script("key back\n");
  EXPECT_TRUE(app_->quitting());
}

}  // namespace
}  // namespace home_e2e
