/*
 * Replays a finished picture on the board and exports it as a GIF and a PNG. Watch builds a
 * TimeLapse, hides what showed the picture and puts a texture of the empty board in its place;
 * Update then copies finished pixels into it as time passes, until EndWatch brings the board back.
 * Export copies the pictures into a Job that runs on the job queue or, without one, at once, and
 * FinishJob reports the result. Replay and export keep separate state, so one can run during the
 * other.
 */
#include "game/library/replay/replay_controller.h"

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/files/atomic_file.h"
#include "engine/files/data_folders.h"
#include "engine/i18n/translator.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/task/job_queue.h"
#include "game/board/board.h"
#include "game/core/game_state.h"
#include "game/dialogs/toast.h"
#include "game/library/game_controller.h"
#include "game/library/replay/time_lapse_gif.h"

namespace game {
namespace {

constexpr float TOAST_SECONDS = 3;

}  // namespace

// An export running on the job queue: it reads only its own copies and writes only its result,
// which the main thread reads in the job's completion.
struct ReplayController::Job {
  std::vector<std::uint8_t> color, gray;
  int size = 0, grayWidth = 0, grayHeight = 0;
  std::string dataFolder, pictureName, folder;
  bool ok = false;
  std::string gifName;
  engine::Message message;
  bool share = false;

  // The chain stops at the first failure, with its reason in message and ok still false. A GIF
  // already written stays in the folder when the PNG then fails.
  void Run() {
    engine::Texture colorTexture(size, size, color), grayTexture(grayWidth, grayHeight, gray);
    TimeLapse lapse = TimeLapse::Make(colorTexture, grayTexture);
    // Needs the tile numbers that Make has just worked out, so it has to come second.
    lapse.LoadOrder(dataFolder, pictureName);
    if (auto created = engine::CreateFolders(folder); !created) {
      message = engine::Msg("Could not save the time-lapse: {0}").Arg(created.error());
    } else if (auto gif = time_lapse_gif::Encode(lapse); !gif) {
      message = engine::Msg("Could not make the time-lapse: {0}").Arg(gif.error());
    } else {
      gifName = pictureName + ".gif";
      const std::vector<std::uint8_t> png = engine::EncodePng(time_lapse_gif::Finished(lapse));
      if (auto written = engine::WriteFileAtomic(folder + "/" + gifName, *gif); !written) {
        message = engine::Msg("Could not save the time-lapse: {0}").Arg(written.error());
      } else if (png.empty()) {
        message =
            engine::Msg("Could not save the picture: {0}").Arg(engine::Message(engine::Msg("no image")));
      } else if (auto pngWritten = engine::WriteFileAtomic(folder + "/" + pictureName + ".png", png);
                 !pngWritten) {
        message =
            engine::Msg("Could not save the picture: {0}").Arg(engine::Message::Verbatim(pngWritten.error()));
      } else {
        ok = true;
        message = engine::Msg("Saved {0} to Pictures/{1}").Arg(gifName).Arg(std::string(EXPORT_SUBFOLDER));
      }
    }
  }
};

ReplayController::ReplayController() = default;

ReplayController::~ReplayController() = default;

bool ReplayController::Watch() {
  // A press during a replay is refused here: starting over would clear hidden_ and lose track of
  // the objects that are switched off.
  if (watching_ || !board || !board->loaded() || !board->IsGameComplete()) return false;
  engine::GameObject* art = replayArt.get();
  const auto& color = GameState::colorImage.texture;
  const auto& gray = GameState::grayImage.texture;
  if (!art || !color || !gray) return false;
  lapse_ = TimeLapse::Make(*color, *gray);
  // Make returns size 0 when the two pictures do not fit together. Nothing in the scene has been
  // touched yet, so leaving here needs no undoing.
  if (lapse_.size <= 0) return false;
  lapse_.LoadOrder(dataFolder, GameState::libraryItemName);
  texture_ = std::make_shared<engine::Texture>(lapse_.size, lapse_.size, lapse_.empty);
  texture_->SetName("time-lapse");

  // Over the picture as it shows: the board's tiles (just finished) or the finished sprite.
  hidden_.clear();
  engine::Vec3 position;
  float scale = 1;
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::GameObject* finished = board->links().completeArt.get();
  if (finished && finished->activeSelf()) {
    position = finished->transform().position();
    scale = finished->transform().localScale().x;
    // The replay sprite takes the finished sprite's pivot along with its position and scale, so
    // that the two line up.
    if (auto* sprite = finished->GetComponent<engine::SpriteRenderer>()) pivot = sprite->sprite.pivot;
    hidden_.emplace_back(finished);
  } else {
    // The board's object sits at its lower-left corner; a tile is 0.1 units, a sprite pixel 0.01.
    const engine::Vec3 corner = board->transform().position();
    // The pivot is the centre here, so the sprite goes half a board right and up from the corner.
    position = {corner.x + board->fit().boardSize() * 0.5f, corner.y + board->fit().boardSize() * 0.5f,
                corner.z};
    // Board width divided by the sprite's unscaled width: a 50-pixel picture is 0.5 units wide, so
    // on a board 5 units wide the scale is 10.
    scale = board->fit().boardSize() / (static_cast<float>(lapse_.size) / 100);
    for (engine::GameObject* o : board->layers().objects())
      if (o && o->activeSelf()) hidden_.emplace_back(o);
  }
  // Only objects that were active got into hidden_, so EndWatch can switch them all on without
  // showing something that was off before the replay.
  for (auto& o : hidden_) o->SetActive(false);
  art->transform().SetPosition({position.x, position.y, position.z - 0.5f});
  art->transform().SetLocalScale({scale, scale, 1});
  if (auto* sprite = art->GetComponent<engine::SpriteRenderer>())
    sprite->sprite = engine::Sprite::FromTexture(texture_, pivot);
  art->SetActive(true);
  if (engine::GameObject* skip = skipCatcher.get()) skip->SetActive(true);
  if (GameController* controller = GameController::TryInstance()) controller->CloseCompleteDialog();
  watching_ = true;
  elapsed_ = 0;
  shown_ = 0;
  engine::Log::Info("replay: " + GameState::libraryItemName + ", " + std::to_string(lapse_.tileCount()) +
                    " tiles");
  return true;
}

// Paints the tiles from shown_ up to, but not including, count. A count that brings nothing new
// returns before the pixels are asked for, and count must not exceed the length of lapse_.order.
void ReplayController::PaintUpTo(std::size_t count) {
  if (!texture_ || count <= shown_) return;
  std::uint8_t* pixels = texture_->MutableData();
  for (; shown_ < count; ++shown_) {
    // Row and column share one value: y = 3, x = 5 is 0x30005, and in a picture 10 wide that pixel
    // starts at byte (3 * 10 + 5) * 4 = 140.
    const std::uint32_t p = lapse_.pixelOf[lapse_.order[shown_]];
    const std::size_t at = ((p >> 16) * static_cast<std::size_t>(lapse_.size) + (p & 0xffff)) * 4;
    std::copy_n(&lapse_.finished[at], 4, pixels + at);
  }
}

void ReplayController::Skip() {
  if (!watching_) return;
  PaintUpTo(lapse_.tileCount());
  EndWatch(true);
}

// Undoes what Watch did to the scene. The completion window returns after a full run or a skip;
// callers pass false when the board has gone or this component is being disabled.
void ReplayController::EndWatch(bool showWindow) {
  watching_ = false;
  if (engine::GameObject* art = replayArt.get()) art->SetActive(false);
  if (engine::GameObject* skip = skipCatcher.get()) skip->SetActive(false);
  for (auto& o : hidden_)
    if (engine::GameObject* object = o.get()) object->SetActive(true);
  hidden_.clear();
  texture_.reset();
  if (showWindow)
    if (GameController* controller = GameController::TryInstance()) controller->ShowCompleteWindowAgain();
}

bool ReplayController::Export(bool share) {
  // job_ is set from the start of an export until FinishJob, so it doubles as the busy flag. The
  // answer is true because the toast has already dealt with the press.
  if (job_) {
    Toast::ShowOn(Toast::BOARD_SCREEN, engine::Msg("The time-lapse is being saved"), TOAST_SECONDS);
    return true;
  }
  const auto& color = GameState::colorImage.texture;
  const auto& gray = GameState::grayImage.texture;
  const std::string pictures = exportFolder ? exportFolder() : std::string();
  if (!board || !board->loaded() || !board->IsGameComplete() || !color || !gray || pictures.empty())
    return false;
  // The name becomes part of the output paths, so one that is not a plain file name is turned down
  // before a path is built from it.
  if (!engine::DataFolders::IsPlainFileName(GameState::libraryItemName + ".gif")) return false;
  job_ = std::make_shared<Job>();
  job_->color = color->pixels();
  job_->size = color->width();
  job_->gray = gray->pixels();
  job_->grayWidth = gray->width();
  job_->grayHeight = gray->height();
  job_->dataFolder = dataFolder;
  job_->pictureName = GameState::libraryItemName;
  job_->folder = pictures + "/" + EXPORT_SUBFOLDER;
  job_->share = share;
  engine::Log::Info("export: " + GameState::libraryItemName + " to " + job_->folder);
  // This copy goes into the queued function and keeps the Job alive even after OnDestroy has let
  // go of job_.
  std::shared_ptr<Job> job = job_;
  auto* queue = scene().GetService<engine::JobQueue>();
  if (!queue) {
    // Without a queue the caller waits for the whole export, and job_ is empty again by the time
    // Export returns.
    job->Run();
    FinishJob();
    return true;
  }
  // The completion may come after the controller is gone, so it holds a Ref to check instead of a
  // bare this.
  engine::Ref<ReplayController> self(*this);
  // Encoding a large time-lapse takes a while but always ends, so it has no deadline. Left behind
  // (the controller gone), the export still finishes writing its files.
  jobId_ = queue->Submit([job] { job->Run(); },
                         [self](engine::JobEnd) {
                           if (ReplayController* controller = self.get()) controller->FinishJob();
                         },
                         engine::JobOptions::Named("a time-lapse export"));
  return true;
}

void ReplayController::FinishJob() {
  if (!job_) return;
  // Zeroed so that OnDestroy does not try to cancel a job that has already ended.
  jobId_ = 0;
  // The log keeps English whatever the player reads.
  const std::string english = engine::Translator().Translate(job_->message);
  if (job_->ok) {
    engine::Log::Info("export: " + english);
    // A browser page hands them to the player as downloads or to the share sheet.
    if (auto* device = scene().GetService<engine::Device>())
      device->OfferFiles(
          {job_->folder + "/" + job_->gifName, job_->folder + "/" + job_->pictureName + ".png"}, job_->share);
  } else {
    engine::Log::Error("export: " + english);
  }
  // It names the board's picture: a player who has left the board meanwhile is not told.
  Toast::ShowOn(Toast::BOARD_SCREEN, job_->message, TOAST_SECONDS);
  // Released last because the file paths and the toast above read from it; from here on a new
  // export can start.
  job_.reset();
}

void ReplayController::Update() {
  if (!watching_) return;
  // The board left (or reset) under the replay: it ends on the spot.
  if (!board || !board->loaded() || !board->gameObject().activeInHierarchy()) {
    EndWatch(false);
    return;
  }
  elapsed_ += scene().time().deltaTime();
  // Two seconds into an 8 second replay the fraction is 0.25, so 100 of 400 tiles are painted. A
  // long frame may push it past 1, which PaintedAt clamps.
  PaintUpTo(lapse_.PaintedAt(elapsed_ / TimeLapse::SECONDS));
  // PaintedAt rounds up, so the last tile appears slightly before the time is up; the second test
  // keeps the picture on show until then.
  if (shown_ >= lapse_.tileCount() && elapsed_ >= TimeLapse::SECONDS) EndWatch(true);
}

void ReplayController::OnDisable() {
  if (watching_) EndWatch(false);
}

void ReplayController::OnDestroy() {
  if (jobId_)
    if (auto* queue = scene().GetService<engine::JobQueue>()) queue->Cancel(jobId_);
  job_.reset();
}

}  // namespace game
