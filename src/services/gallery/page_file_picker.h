#pragma once

#include <optional>
#include <string>

namespace services {

// The browser's own file picker (an <input type="file" accept="image/*">; on a phone it offers the
// camera too). The picked file is copied into the page's file system; only in the browser build.
class PageFilePicker {
 public:
  // Opens the picker; the answer comes later through Poll.
  static void Open(const std::string& accept);
  enum class State { Waiting, Picked, Cancelled };
  // The state of the last Open; for Picked, `path` is the copy in the page's file system.
  static State Poll(std::string& path);
};

}  // namespace services
