/*
 * Runs one pick at a time, from PickImage to Answer. PickImage stores the callback and shows
 * either the browser's picker or a window that Fill builds from the picture folders. Clicks,
 * dropped files, the back key and the page picker all end in Answer, which closes the window and
 * calls back. Update gathers these answers and puts finished thumbnails on their items, matched by
 * index. Loading a picked photo is separate and may go on after the pick has closed.
 */
#include "services/gallery/in_game_gallery.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/task/job_queue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/gallery/gallery_image.h"
#include "services/gallery/page_file_picker.h"

namespace services {

void InGameGallery::Start() {
  if (engine::Button* cancel = cancelButton.get()) {
    engine::Ref<InGameGallery> self(*this);
    // The listener checks the Ref at each click instead of keeping a bare pointer to the gallery.
    cancel->onClick.AddListener(*cancel, [self] {
      if (InGameGallery* g = self.get()) g->Answer(std::nullopt);
    });
  }
  if (engine::GameObject* w = window.get()) w->SetActive(false);
}

void InGameGallery::OnDestroy() {
  loader_.Stop();
  if (auto* queue = scene().GetService<engine::JobQueue>())
    for (engine::JobId id : loads_) queue->Cancel(id);
  loads_.clear();
}

void InGameGallery::LoadImageAtPathLater(const std::string& path, int maxSize, LoadCallback done) {
  auto* queue = scene().GetService<engine::JobQueue>();
  // Without a queue the base class loads on the spot, so `done` runs before this call returns.
  if (!queue) {
    GalleryPicker::LoadImageAtPathLater(path, maxSize, std::move(done));
    return;
  }
  struct Loaded {
    std::shared_ptr<engine::Texture> texture;
    std::string error;
  };
  // The id is known only once queued; the completion runs in a later frame.
  auto id = std::make_shared<engine::JobId>(0);
  engine::Ref<InGameGallery> self(*this);
  *id = queue->Run<Loaded>(
      [path, maxSize] {
        Loaded out;
        out.texture = LoadGalleryImage(path, maxSize, &out.error);
        return out;
      },
      [self, id, done = std::move(done)](std::optional<Loaded> loaded, engine::JobEnd end) {
        // The id goes before `done` runs, so IsLoading no longer counts this load inside the
        // callback.
        if (InGameGallery* gallery = self.get()) std::erase(gallery->loads_, *id);
        if (!done) return;
        if (end == engine::JobEnd::TimedOut || !loaded)
          done(nullptr, "timed out: the picture took longer than " +
                            std::to_string(static_cast<int>(DEADLINE_SECONDS)) + " s to load");
        else
          done(std::move(loaded->texture), loaded->error);
      },
      engine::JobOptions::Named("a picked photo").WithDeadline(DEADLINE_SECONDS));
  // This relies on the completion not running inside Run: it would erase the id before it was
  // added here, and IsLoading would stay true.
  loads_.push_back(*id);
}

GalleryPicker::Permission InGameGallery::PickImage(const engine::Message& titleText,
                                                   const std::string& mimeType, int maxSize,
                                                   PickCallback callback) {
  // The old pick's callback runs here, before picking_ and callback_ are taken over by the new
  // pick.
  if (picking_) Answer(std::nullopt);
  // Photos are JPEG: the filter names the platform call, and PNG and JPEG are both offered.
  engine::Log::Info("gallery: pick \"" + titleText.id() + "\" (" + mimeType + ", max size " +
                    std::to_string(maxSize) + ")");
  picking_ = true;
  callback_ = std::move(callback);
#ifdef __EMSCRIPTEN__
  // Fill is skipped on this path; Update polls the page picker instead of the thumbnail loader.
  if (usePageFilePicker) {
    // Any image the browser can hand over; the load below takes PNG and JPEG and says so otherwise.
    PageFilePicker::Open("image/*");
    return Permission::Granted;
  }
#endif
  if (engine::Text* t = title.get()) t->message = titleText;

  Fill();
  if (engine::GameObject* w = window.get()) w->SetActive(true);
  return Permission::Granted;
}

void InGameGallery::Fill() {
  Clear();
  // The position in entries_ is the shared key: makeItem, thumbnails_ and the loader's results all
  // use the same index.
  entries_ = ListGalleryImages(PictureFolders(settingsFolder));
  engine::GameObject* gridObject = grid ? &grid->gameObject() : nullptr;
  if (gridObject && makeItem) {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
      engine::Image& thumb = makeItem(*gridObject, i);
      thumbnails_.emplace_back(thumb);
      if (auto* button = thumb.gameObject().GetComponentInParent<engine::Button>()) {
        engine::Ref<InGameGallery> self(*this);
        // The path is copied into the listener because Answer empties entries_ before it calls
        // back.
        button->onClick.AddListener(*button, [self, path = entries_[static_cast<std::size_t>(i)].path] {
          if (InGameGallery* g = self.get()) g->Answer(path);
        });
      }
    }
  }
  if (engine::Text* empty = emptyText.get()) {
    empty->gameObject().SetActive(entries_.empty());
    if (entries_.empty()) {
      const auto folders = PictureFolders(settingsFolder);
      empty->message = folders.empty() ? engine::Message(engine::Msg("No pictures folder found"))
                                       : engine::Msg("No pictures in {0}").Arg(folders.front());
    }
  }
  std::vector<std::string> paths;
  for (const GalleryEntry& e : entries_) paths.push_back(e.path);
  // Clear has already stopped the loader, so with nothing to load thumbnailsShown is true at once.
  if (paths.empty()) return;
  if (auto* queue = scene().GetService<engine::JobQueue>())
    loader_.Start(*queue, std::move(paths), THUMBNAIL_PIXELS);
  else
    engine::Log::Warning("gallery: no job queue in this scene; thumbnails stay empty");
}

void InGameGallery::Clear() {
  // Stopped before the items go, since results of the old list would otherwise land on new items
  // with the same index.
  loader_.Stop();
  thumbnails_.clear();
  if (engine::RectTransform* g = grid.get()) {
    // The children are gathered first, so the loop does not walk the child list while it destroys
    // them.
    std::vector<engine::GameObject*> children;
    for (const auto& child : g->gameObject().children()) children.push_back(child.get());
    // Gone from the layout at once; the objects themselves at the end of the frame.
    for (engine::GameObject* child : children) {
      child->SetActive(false);
      scene().Destroy(*child);
    }
  }
}

bool InGameGallery::AnsweredThisFrame() const {
  // 0 stands for no pick answered yet, so an answer given in frame 0 would not count.
  return answeredFrame_ != 0 && answeredFrame_ == scene().time().frameCount();
}

// The first answer wins: picking_ is cleared at once, so a later one returns false and changes
// nothing.
bool InGameGallery::Answer(std::optional<std::string> path) {
  if (!picking_) return false;
  picking_ = false;
  answeredFrame_ = scene().time().frameCount();
  loader_.Stop();
  if (engine::GameObject* w = window.get()) w->SetActive(false);
  Clear();
  entries_.clear();
  // Moved out and run last, when the gallery is already back to its closed state, so the callback
  // may call PickImage again without overwriting the function that is running. The explicit null
  // is needed because a moved-from std::function has an unspecified value.
  PickCallback callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback(std::move(path));
  return true;
}

std::shared_ptr<engine::Texture> InGameGallery::LoadImageAtPath(const std::string& path, int maxSize,
                                                                std::string* error) {
  return LoadGalleryImage(path, maxSize, error);
}

void InGameGallery::Update() {
  engine::Input* input = scene().GetService<engine::Input>();
  if (input) {
    // Of two files dropped in one frame during a pick, the first answers it and the second goes to
    // onUnaskedDrop, unless the callback has opened a new pick, which the second then answers.
    for (const std::string& path : input->droppedFiles()) {
      if (picking_) {
        Answer(path);
      } else if (onUnaskedDrop) {
        onUnaskedDrop(path);
      }
    }
    // picking_ is read again here because a dropped file may just have closed the pick.
    if (picking_ && input->BackPressedThisFrame()) Answer(std::nullopt);
  }
  if (!picking_) return;
#ifdef __EMSCRIPTEN__
  if (usePageFilePicker) {
    std::string path;
    const PageFilePicker::State state = PageFilePicker::Poll(path);
    if (state == PageFilePicker::State::Picked) Answer(path);
    if (state == PageFilePicker::State::Cancelled) Answer(std::nullopt);
    return;
  }
#endif
  for (ThumbnailLoader::Result& r : loader_.Poll()) {
    // No texture means the file was unreadable or took too long; its item stays as makeItem left
    // it. The range check also covers a scene without a grid or makeItem, where thumbnails_ is
    // empty.
    if (r.index < 0 || r.index >= static_cast<int>(thumbnails_.size()) || !r.texture) continue;
    if (engine::Image* thumb = thumbnails_[static_cast<std::size_t>(r.index)].get()) {
      // LoadGalleryImage turns smoothing off, so it is turned on again for the thumbnails.
      r.texture->linearFilter = true;
      thumb->sprite = engine::Sprite::FromTexture(std::move(r.texture));
      thumb->preserveAspect = true;
      thumb->color = engine::Color::White();
    }
  }
}

}  // namespace services
