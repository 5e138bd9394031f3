/*
 * Checks what painting or marking a tile does to the rest of an open board, and what of it
 * outlives the visit. The tests open small generated pictures, paint or mark tiles, and read the
 * results back from the layers, counters, palette and progress bar, or from the preferences and
 * files in the fixture's folder. Paint goes by GameState::selectedNumber, which the palette and
 * the highlight change too, so the number selected at that moment decides which paints count.
 * Sounds, camera moves and injected window events show only after frames have been run.
 */
#include <algorithm>
#include <cmath>

#include "board_fixture.h"
#include "engine/files/atomic_file.h"
#include "engine/image/image_codec.h"
#include "game/board/tile_layer.h"
#include "game/core/pref_keys.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/revenue_analytics.h"

namespace game::board_test {
namespace {

const Color A = Byte(200, 40, 40);
const Color B = Byte(40, 40, 200);
const Color C = Byte(250, 220, 40);

// Column 0 is number 1, column 1 number 2, columns 2 and 3 number 3 (tile index = 4x + y).
std::shared_ptr<engine::Texture> Columns() {
  // This gives four tiles of number 1, four of number 2 and eight of number 3, 16 in all; the
  // counts expected below rest on that split.
  return Picture(4, 4, [](int x, int) { return x == 0 ? A : x == 1 ? B : C; });
}

struct PaintingTest : BoardFixture {
  std::vector<std::string> Log() const { return lines; }
  // Has to be called before the step whose messages matter, since nothing logged earlier is
  // collected. The listener stays until the guard is destroyed with the fixture.
  void Listen() {
    guard = std::make_unique<engine::Log::ListenerGuard>(
        engine::Log::Listen([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); }));
  }
  // Matches any part of a message, and finds nothing in a test that did not call Listen first.
  bool Logged(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != l.npos; });
  }
  // Walks a copy of the tile list, so the loop does not depend on the board leaving its own list
  // alone while tiles are painted.
  void PaintAll() {
    for (Tile* t : std::vector<Tile*>(board->tiles().all())) PaintAs(t);
  }
  // Opens the preferences file a second time instead of asking prefs, so a value that is set in
  // memory but not yet written does not pass for a saved one. The "(none)" tells a missing key
  // from one stored with an empty value.
  std::string StoredOnDisk(std::string_view key) const {
    auto reopened = engine::Prefs::Open((folder / "prefs.db").string());
    return reopened->HasKey(key) ? reopened->GetString(key) : "(none)";
  }

  // Declared before guard on purpose: members are destroyed in reverse order, so the listener is
  // gone before the vector it writes into.
  std::vector<std::string> lines;
  std::unique_ptr<engine::Log::ListenerGuard> guard;
};

TEST_F(PaintingTest, APaintMovesTheCountersBothMeshesTheBarsAndTheHighlight) {
  Open(Columns());
  Frame();
  ASSERT_EQ(GameState::selectedNumber, 1);
  Tile* t = TileAt(0, 1);
  // The tile's place in the highlight list is also the number of its quad in the highlight mesh.
  // It is looked up before the paint, while the tile is certain to be listed.
  const auto at =
      std::find(board->layers().beingHighlights().begin(), board->layers().beingHighlights().end(), t);
  ASSERT_NE(at, board->layers().beingHighlights().end());
  const int quad = static_cast<int>(at - board->layers().beingHighlights().begin());

  t->Paint();
  EXPECT_TRUE(t->isPainted);
  EXPECT_FALSE(Names().ElementAt(t->index).activeSelf);
  EXPECT_TRUE(board->progress().hasTilePainted());
  // Index 1 here is the tile, 4 * 0 + 1 for (0, 1), while the 1 passed to GetCountNotPaintedTiles
  // is the picture's number, whose four tiles are now three.
  EXPECT_EQ(board->tiles().tileStatus()[1], 1);
  EXPECT_EQ(board->GetCountNotPaintedTiles(1), 3);
  EXPECT_EQ(bottom->numButtons[0]->valueSlider, 1);
  EXPECT_EQ(progressBar->currentValue, 1);
  EXPECT_EQ(board->layers().mainLayer()->QuadColor(*board->tiles().all()[static_cast<std::size_t>(1)]), A);
  EXPECT_EQ(board->layers().coverLayer()->QuadColor(*board->tiles().all()[static_cast<std::size_t>(1)]),
            Color::Clear());
  EXPECT_EQ(Quad(*board->layers().highlightMesh(), quad), Color::Clear());
  EXPECT_EQ(board->tiles().painted(), (std::vector<Tile*>{t}));
  EXPECT_EQ(board->GetNotPaintedTiles().size(), 15u);
  // The load's counts stay as they were.
  EXPECT_EQ(board->GetDataTiles(1)->NotPainted, 4);

  // Painted once only; a tile of another number is left alone without a booster.
  t->Paint();
  TileAt(1, 0)->Paint();
  EXPECT_EQ(board->GetCountNotPaintedTiles(1), 3);
  EXPECT_EQ(board->GetCountNotPaintedTiles(2), 4);
  EXPECT_FALSE(TileAt(1, 0)->isPainted);
  EXPECT_EQ(progressBar->currentValue, 1);
}

TEST_F(PaintingTest, FinishingANumberSelectsTheSmallestUnfinishedOneAndHighlightsIt) {
  Open(Columns());
  Frame();
  // Palette positions count from 0 and numbers from 1, so position 1 is number 2. Without this
  // selection the paints below would be refused, as number 1 is selected after opening.
  bottom->SetSelectionPosition(1);
  board->Highlight(2);
  for (int y = 0; y < 4; ++y) TileAt(1, y)->Paint();

  // Numbers 1 and 3 are both unfinished here; the smaller one is taken, not the one following 2.
  EXPECT_EQ(GameState::selectedNumber, 1);
  EXPECT_EQ(GameState::selectedColor, A);
  // Finished in play, it counts as finished as it would after a reload.
  EXPECT_EQ(board->tiles().GetCompletePainting(), (std::vector<int>{2}));
  ASSERT_EQ(board->layers().beingHighlights().size(), 4u);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(board->layers().beingHighlights()[static_cast<std::size_t>(y)], TileAt(0, y));
    EXPECT_EQ(board->tiles().TileLocalPosition(*TileAt(0, y)).z, -1);
  }
  // Every highlighted quad is drawn: the tiles painted from the earlier highlight do not clear
  // quads of the new one.
  ASSERT_EQ(board->layers().highlightMesh()->vertexCount(), 16);
  for (int q = 0; q < 4; ++q) EXPECT_NE(Quad(*board->layers().highlightMesh(), q), Color::Clear()) << q;

  // Finishing 1 next moves on to 3.
  for (int y = 0; y < 4; ++y) TileAt(0, y)->Paint();
  EXPECT_EQ(GameState::selectedNumber, 3);
  EXPECT_EQ(board->layers().beingHighlights().size(), 8u);
  EXPECT_EQ(board->tiles().GetCompletePainting(), (std::vector<int>{1, 2}));

  // The same picture opened again from its save agrees.
  board->SaveProgress();
  // Loads the picture again from what SaveProgress stored, so the finished numbers are now worked
  // out from the save and not from the paints.
  board->Activate();
  EXPECT_EQ(board->tiles().GetCompletePainting(), (std::vector<int>{1, 2}));
  EXPECT_EQ(board->GetSelectedNumber(), 3);
}

TEST_F(PaintingTest, TheLastTileFinishesThePicture) {
  Listen();
  services::AnalyticsSink sink((folder / "analytics.jsonl").string());
  scene.AddService(std::make_unique<services::RevenueAnalytics>(sink, scene.wallClock()));
  prefs->SetString(keys::MYWORK_ITEMS, "BeachClub_2");
  Open(Columns());
  Frame();
  const float fitted = board->fit().maxOrthographicSize();
  const engine::Vec3 home = board->fit().boardCamOriginalPosition();
  // Zooms and moves the camera away from the fitted view recorded above; otherwise the return to
  // the home position at the end would prove nothing.
  zoom->zoom = 1.5f;
  cam->transform().SetPosition({0.4f, 0.2f, -10});
  Frame();

  PaintAll();
  EXPECT_TRUE(board->IsGameComplete());
  // The sink must be flushed before its file is read, or the event may still be waiting in memory.
  sink.Flush();
  auto reported = engine::ReadFileBytes((folder / "analytics.jsonl").string());
  ASSERT_TRUE(reported);
  EXPECT_NE(
      std::string(reported->begin(), reported->end()).find("\"name\":\"image_end_item_status_JapanHome_1\""),
      std::string::npos);
  // Already on disk although nothing has called SaveProgress: painting the last tile stores the
  // status itself.
  EXPECT_EQ(StoredOnDisk(keys::ItemStatus("JapanHome_1")), "complete");
  EXPECT_EQ(prefs->GetString(keys::MYWORK_ITEMS), "BeachClub_2|JapanHome_1");
  EXPECT_FALSE(board->links().eventHandler->activeSelf());
  EXPECT_EQ(GameState::selectedNumber, 3);  // no number left: the frame goes, the number stays
  EXPECT_FALSE(bottom->selectionTr->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(zoom->maxZoom, 2 * fitted);

  // The win sound comes 0.15 s later, the wide view after 0.3 s.
  Frames(8);
  // At 60 frames a second, 8 frames are 0.133 s, just short of the sound's 0.15 s. Two more make
  // 0.167 s, and the ten after those 0.333 s, past the 0.3 s of the wide view.
  EXPECT_EQ(audio->LastPlay("win"), nullptr);
  Frames(2);
  const engine::AudioPlay* win = audio->LastPlay("win");
  ASSERT_NE(win, nullptr);
  EXPECT_FLOAT_EQ(win->volume, 1);
  Frames(10);
  EXPECT_NEAR(cam->orthographicSize, 2 * fitted, 1e-4f);
  EXPECT_NEAR(cam->transform().position().x, home.x, 1e-4f);
  EXPECT_NEAR(cam->transform().position().y, home.y, 1e-4f);

  // A finished picture is never saved as painting again, and its name is listed once.
  board->SaveProgress();
  board->progress().UpdateMywork();
  EXPECT_EQ(prefs->GetString(keys::ItemStatus("JapanHome_1")), "complete");
  EXPECT_EQ(prefs->GetString(keys::MYWORK_ITEMS), "BeachClub_2|JapanHome_1");
}

TEST_F(PaintingTest, LeavingSavesStatusProgressAndThumbnailOnlyAfterAPaint) {
  // Column 3 holds a transparent pixel at (3, 3): no tile there.
  auto color = Picture(4, 4, [](int x, int y) { return x == 3 && y == 3 ? Color::Clear() : x == 0 ? A : B; });
  auto gray = Picture(4, 4, [](int, int) { return Byte(100, 100, 100); });
  const auto thumbnail = folder / "JapanHome_1.png";

  // The first visit paints nothing, so leaving must create neither keys nor a thumbnail; a picture
  // merely looked at would otherwise turn up in the works list.
  Open(color, gray);
  Leave();
  EXPECT_FALSE(prefs->HasKey(keys::ItemStatus("JapanHome_1")));
  EXPECT_FALSE(prefs->HasKey(keys::GameProgress("JapanHome_1")));
  EXPECT_FALSE(prefs->HasKey(keys::MYWORK_ITEMS));
  EXPECT_FALSE(std::filesystem::exists(thumbnail));

  Open(color, gray);
  PaintAs(TileAt(0, 2));
  PaintAs(TileAt(1, 0));
  Leave();
  EXPECT_EQ(StoredOnDisk(keys::ItemStatus("JapanHome_1")), "painting");
  // One character per tile, in tile order: (0, 2) is index 2 and (1, 0) is index 4. The string has
  // 15 characters, not 16, because the transparent pixel has no tile; being the last pixel, it
  // shifts no other index.
  EXPECT_EQ(StoredOnDisk(keys::GameProgress("JapanHome_1")), "001010000000000");
  EXPECT_EQ(StoredOnDisk(keys::MYWORK_ITEMS), "JapanHome_1");

  // A failed load becomes null, so the assertion below reports it before the pixels are read.
  auto png = engine::LoadImageFile(thumbnail.string()).value_or(nullptr);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width(), 4);
  EXPECT_EQ(png->GetPixel(0, 2), A);
  EXPECT_EQ(png->GetPixel(1, 0), B);
  // Unpainted: the gray moved 30 % towards white, as the board shows it; no tile: transparent.
  const Color light = BoardLoader::LightenGray(Byte(100, 100, 100));
  // The lightened gray is rounded to bytes first, because the PNG holds bytes and the comparison
  // is exact.
  EXPECT_EQ(png->GetPixel(0, 0),
            Byte(Color::ToByte(light.r), Color::ToByte(light.g), Color::ToByte(light.b)));
  EXPECT_EQ(png->GetPixel(3, 3), Color::Clear());

  // Opening again restores exactly what was painted.
  Open(color, gray);
  std::vector<int> painted;
  for (const Tile* t : board->tiles().all())
    if (t->isPainted) painted.push_back(t->index);
  EXPECT_EQ(painted, (std::vector<int>{2, 4}));
  EXPECT_EQ(progressBar->currentValue, 2);

  // A replay deletes status and progress; the works list and the thumbnail stay.
  board->DeleteProgress();
  EXPECT_EQ(StoredOnDisk(keys::ItemStatus("JapanHome_1")), "(none)");
  EXPECT_EQ(StoredOnDisk(keys::GameProgress("JapanHome_1")), "(none)");
  EXPECT_EQ(StoredOnDisk(keys::MYWORK_ITEMS), "JapanHome_1");
  EXPECT_TRUE(std::filesystem::exists(thumbnail));
}

TEST_F(PaintingTest, ABoardThatWasLeftNeverWritesAgain) {
  Open(Columns());
  PaintAs(TileAt(2, 2));
  Leave();
  // The home screen restarts the picture; then the app quits (which saves an open board).
  prefs->DeleteKey(keys::ItemStatus("JapanHome_1"));
  prefs->DeleteKey(keys::GameProgress("JapanHome_1"));
  // The board was painted during its last visit, so a save that ignored its having been left would
  // bring back the progress just deleted.
  board->SaveProgress();
  EXPECT_FALSE(prefs->HasKey(keys::ItemStatus("JapanHome_1")));
  EXPECT_FALSE(prefs->HasKey(keys::GameProgress("JapanHome_1")));
}

TEST_F(PaintingTest, GoingToTheBackgroundOrAQuitWithTheBoardOpenSavesTheProgress) {
  Open(Columns());
  PaintAs(TileAt(0, 0));
  input->InjectWindowEvent({engine::WindowEventKind::WillEnterBackground});
  // The injected event takes effect when a frame runs. The check then reads the disk, since an app
  // in the background may be ended without another chance to save.
  Frame();
  EXPECT_EQ(StoredOnDisk(keys::GameProgress("JapanHome_1")), "1000000000000000");

  PaintAs(TileAt(0, 1));
  input->InjectQuit();
  Frame();
  EXPECT_EQ(StoredOnDisk(keys::GameProgress("JapanHome_1")), "1100000000000000");
}

TEST_F(PaintingTest, AThumbnailIsNeverWrittenOutsideTheDataFolder) {
  Listen();
  // Joined to the data folder, this name would lead to escape.png in the parent folder. As a
  // preference key it is just text, which is why the progress can still be stored under it.
  Open(Columns(), {}, "../escape");
  PaintAs(TileAt(0, 0));
  board->SaveProgress();
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.png"));
  EXPECT_TRUE(Logged("no thumbnail written"));
  // The progress itself is kept.
  EXPECT_EQ(prefs->GetString(keys::GameProgress("../escape")), "1000000000000000");
}

TEST_F(PaintingTest, AMarkedTileIsListedOnceVibratesAtMostFiveTimesASecondAndGoesWhenPainted) {
  device->SetMobile(true);
  prefs->SetInt(keys::VIBRATION_ENABLED, 1);
  Open(Columns());
  Tile* t = TileAt(1, 2);
  board->PaintErrorTile(t);
  board->PaintErrorTile(t);
  EXPECT_EQ(board->marks().errorTiles(), (std::vector<Tile*>{t}));
  EXPECT_EQ(board->layers().errorMesh()->vertexCount(), 4);
  EXPECT_EQ(Quad(*board->layers().errorMesh(), 0), board->marks().ErrorColor(*t));
  EXPECT_EQ(device->vibrationCount(), 1);
  Frames(6);  // 0.1 s
  board->PaintErrorTile(TileAt(1, 3));
  EXPECT_EQ(device->vibrationCount(), 1);
  Frames(7);
  // Now 13 frames, 0.217 s, after the first vibration, past the 0.2 s that five a second allow.
  // Only 7 frames have gone by since the refused attempt, so the wait runs from the last vibration
  // and not from the last mark. The tile was already listed by that attempt, so a repeated mark
  // can vibrate too.
  board->PaintErrorTile(TileAt(1, 3));
  EXPECT_EQ(device->vibrationCount(), 2);

  // Marked wrong for the selected number, it cannot be painted with that number selected.
  t->isErrored = true;
  t->errorNumber = 2;
  GameState::selectedNumber = 2;
  t->Paint();
  EXPECT_FALSE(t->isPainted);
  // The refusal holds only while errorNumber equals the selected number. With 1 here and 2
  // selected the paint goes through, and it also clears the mark, leaving the single quad of (1,
  // 3).
  t->errorNumber = 1;
  t->Paint();
  EXPECT_TRUE(t->isPainted);
  EXPECT_FALSE(t->isErrored);
  EXPECT_EQ(board->marks().errorTiles(), (std::vector<Tile*>{TileAt(1, 3)}));
  EXPECT_EQ(board->layers().errorMesh()->vertexCount(), 4);
}

TEST_F(PaintingTest, WithoutAPaletteButtonThePaintIsLoggedAndGoesOn) {
  Listen();
  BoardLinks links = board->links();
  links.bottomButtons = nullptr;
  // The changed links must be connected before Open. With no palette to click, the test sets
  // selectedNumber directly.
  board->Connect(std::move(links));
  Open(Columns());
  GameState::selectedNumber = 2;
  TileAt(1, 1)->Paint();
  EXPECT_TRUE(TileAt(1, 1)->isPainted);
  EXPECT_EQ(board->GetCountNotPaintedTiles(2), 3);
  EXPECT_EQ(progressBar->currentValue, 1);
  EXPECT_TRUE(Logged("tile.number = 2"));
  EXPECT_TRUE(Logged("no palette button for number 2"));
}

TEST_F(PaintingTest, ATileOfAnEarlierPictureCountsForNothing) {
  Open(Picture(8, 8, [](int, int) { return A; }));
  // Taken from a picture of 64 tiles, the far corner has no counterpart among the 16 of the next
  // one; the assertion below makes sure it is not in the new list.
  Tile* old = TileAt(7, 7);
  Leave();
  Open(Columns());
  ASSERT_EQ(std::count(board->tiles().all().begin(), board->tiles().all().end(), old), 0);
  // Selects the old tile's own number, so the paint cannot be refused merely for a wrong number.
  GameState::selectedNumber = old->number;
  old->Paint();
  EXPECT_FALSE(board->progress().hasTilePainted());
  EXPECT_EQ(PaintedCount(), 0);
}

TEST_F(PaintingTest, AStrokeCutOffByLeavingDoesNotCarryOverToTheNextPicture) {
  Open(Columns());
  Tile* first = TileAt(0, 0);
  first->OnPointerDown();
  first->OnPointerOver();
  // The stroke must really be under way, with the camera's drag locked, or the checks after
  // reopening would pass without testing anything.
  ASSERT_TRUE(GameState::continuousPaint);
  ASSERT_TRUE(mainCam->isDragLocked);
  // Left with the finger still down: the release never reaches the hidden board.
  Leave();
  Open(Columns());
  EXPECT_FALSE(GameState::continuousPaint);
  EXPECT_FALSE(mainCam->isDragLocked);
  // Moving over a tile paints it only during a stroke, so a flag left over from the first picture
  // would show up here as a painted tile.
  TileAt(0, 1)->OnPointerOver();
  EXPECT_FALSE(TileAt(0, 1)->isPainted);
}

TEST_F(PaintingTest, WithoutVibrationSwitchedOnAMarkDoesNotVibrate) {
  // The device counts as mobile, so the setting alone is what holds the vibration back.
  device->SetMobile(true);
  Open(Columns());
  board->PaintErrorTile(TileAt(0, 0));
  EXPECT_EQ(device->vibrationCount(), 0);
}

}  // namespace
}  // namespace game::board_test
