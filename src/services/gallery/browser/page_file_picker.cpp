/*
 * Connects the browser's file input to the game's frame loop. Module.hvPick holds the latest pick,
 * with state 0 while open, 1 when picked and 2 when cancelled; Open replaces it and Poll reads it.
 * The chosen file is written under /page/picked before the state turns 1, so a Picked path already
 * has its contents.
 */
#include "services/gallery/page_file_picker.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, hv_pick_open, (const char* accept), {
  const pick = Module.hvPick = { state: 0, path: "" };
  const input = document.createElement("input");
  input.type = "file";
  input.accept = UTF8ToString(accept);
  input.style.display = "none";
  document.body.appendChild(input);
  const done = (state, path) => { if (pick.state === 0) { pick.state = state; pick.path = path || ""; } input.remove(); };
  input.addEventListener("cancel", () => done(2));
  input.addEventListener("change", () => {
    const file = input.files && input.files[0];
    if (!file) { done(2); return; }
    file.arrayBuffer().then((bytes) => {
      FS.mkdirTree("/page/picked");
      const name = "/page/picked/" + Date.now() + "-" + file.name.replace(/[^A-Za-z0-9._-]/g, "_").slice(-64);
      FS.writeFile(name, new Uint8Array(bytes));
      done(1, name);
    }).catch(() => done(2));
  });
  input.click();
});

// With no Open before it this gives 2, so Poll reports Cancelled instead of waiting for ever.
EM_JS(int, hv_pick_state, (), {
  return Module.hvPick ? Module.hvPick.state : 2;
});

// The caller owns the copy and must free it; the extra byte holds the terminating zero.
EM_JS(char*, hv_pick_path, (), {
  const path = (Module.hvPick && Module.hvPick.path) || "";
  const size = lengthBytesUTF8(path) + 1;
  const copy = _malloc(size);
  stringToUTF8(path, copy, size);
  return copy;
});
// clang-format on

namespace services {

void PageFilePicker::Open(const std::string& accept) {
  hv_pick_open(accept.c_str());
}

PageFilePicker::State PageFilePicker::Poll(std::string& path) {
  const int state = hv_pick_state();
  if (state == 0) return State::Waiting;
  if (state == 2) return State::Cancelled;
  char* text = hv_pick_path();
  path = text ? text : "";
  std::free(text);
  return State::Picked;
}

}  // namespace services
