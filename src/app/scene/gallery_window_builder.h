#pragma once

#include "app/scene/scene_context.h"

namespace services {
class InGameGallery;
}

namespace app {

class UiAssets;

// The gallery picker's window: a dimmed backdrop, a panel with the title, a scrolling grid of
// thumbnails and a cancel button. Names scripts rely on: "GalleryWindow" (active while a pick is
// open), "GalleryItem_" + index (0 upwards, newest first), "CancelButton", "EmptyText". The picker
// itself sits on the always-active "/Gallery", which also hears files dropped on the window.
services::InGameGallery& BuildGalleryWindow(const SceneContext& context, const UiAssets& assets);

}  // namespace app
