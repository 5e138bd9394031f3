#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "services/gallery/gallery_picker.h"
#include "services/gallery/picture_folders.h"
#include "services/gallery/thumbnail_loader.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace services {

// The gallery on this machine: a window over the game with the thumbnails of the images in the
// user's pictures folders, newest first (decoded on the job queue, so the window opens at once),
// and a cancel button. A file dropped on the game window picks that file. The back key cancels.
class InGameGallery : public GalleryPicker {
 public:
  static constexpr int THUMBNAIL_PIXELS = 192;

  // Scene data: the window (shown while picking), its title, the grid the thumbnails go in, the
  // text shown when there is nothing to pick, the cancel button, and the thumbnail template: a
  // button named "GalleryItem_" + index under the grid, with the image the thumbnail goes into.
  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::RectTransform> grid;
  engine::Ref<engine::Text> emptyText;
  engine::Ref<engine::Button> cancelButton;
  std::function<engine::Image&(engine::GameObject& grid, int index)> makeItem;
  // The folder named in the settings, shown besides the user's pictures folder.
  std::string settingsFolder;
  // In a browser page that a player plays (not a script's): picks open the browser's file picker
  // instead of the in-game window.
  bool usePageFilePicker = false;
  // A file dropped while no pick is open (the game may start a pick with it).
  std::function<void(const std::string& path)> onUnaskedDrop;

  Permission PickImage(const engine::Message& title, const std::string& mimeType, int maxSize,
                       PickCallback callback) override;
  std::shared_ptr<engine::Texture> LoadImageAtPath(const std::string& path, int maxSize,
                                                   std::string* error) override;
  // On the job queue, given up after DEADLINE_SECONDS like a hanging decode, which then reads as a
  // file that cannot be loaded.
  void LoadImageAtPathLater(const std::string& path, int maxSize, LoadCallback done) override;
  bool IsLoading() const override { return !loads_.empty(); }
  static constexpr double DEADLINE_SECONDS = 10;
  bool IsPicking() const override { return picking_; }
  bool AnsweredThisFrame() const override;
  bool Answer(std::optional<std::string> path) override;

  // The images listed by the open pick, newest first.
  const std::vector<GalleryEntry>& entries() const { return entries_; }
  // Every thumbnail of the open pick has been decoded and shown (or found unreadable).
  bool thumbnailsShown() const { return picking_ && loader_.done(); }

 protected:
  // The scene data is set after the component is added: hooked up here, before the first frame.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Fill();
  void Clear();

  bool picking_ = false;
  std::uint64_t answeredFrame_ = 0;
  PickCallback callback_;
  std::vector<GalleryEntry> entries_;
  std::vector<engine::Ref<engine::Image>> thumbnails_;
  ThumbnailLoader loader_;
  // The picked photos being loaded (LoadImageAtPathLater), dropped with the gallery.
  std::vector<engine::JobId> loads_;
};

}  // namespace services
