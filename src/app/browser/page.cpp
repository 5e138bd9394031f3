/*
 * Carries values and requests between the C++ program and the JavaScript page around it. The EM_JS
 * functions read Module.hvPage and the live window, or call hooks on Module; the C++ functions
 * below them convert strings and numbers. The hooks are optional: without one, a sync, a leave or
 * a frame time does nothing, and a script's result is reported at once.
 */
#include "app/browser/page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

// clang-format off
EM_JS(char*, hv_page_text, (const char* name), {
  const value = String((Module.hvPage || {})[UTF8ToString(name)] || "");
  const size = lengthBytesUTF8(value) + 1;
  const copy = _malloc(size);
  stringToUTF8(value, copy, size);
  return copy;
});

// Sizes, pixel ratio and touch are asked of the browser at each call, while secondTab comes from
// what the page stored. An unknown name gives 0.
EM_JS(double, hv_page_number, (const char* name), {
  const page = Module.hvPage || {};
  const key = UTF8ToString(name);
  if (key === "cssWidth") return Math.max(1, Math.round(window.innerWidth));
  if (key === "cssHeight") return Math.max(1, Math.round(window.innerHeight));
  if (key === "pixelRatio") return window.devicePixelRatio || 1;
  if (key === "touch") return navigator.maxTouchPoints > 0 || "ontouchstart" in window ? 1 : 0;
  if (key === "secondTab") return page.secondTab ? 1 : 0;
  if (key.startsWith("inset")) {
    // The insets are the computed padding of this element: "47px" parses to 47, and a missing
    // element or an unparsable value gives 0.
    const probe = document.getElementById("safe-area");
    if (!probe) return 0;
    const style = getComputedStyle(probe);
    const side = { insetLeft: "paddingLeft", insetTop: "paddingTop", insetRight: "paddingRight",
                   insetBottom: "paddingBottom" }[key];
    return parseFloat(style[side]) || 0;
  }
  return 0;
});

// An empty text means success. It is copied out of C++ memory first because the report may run
// after the caller's string is gone.
EM_JS(void, hv_page_report, (const char* error), {
  const text = UTF8ToString(error);
  // When the script ended (its board drawn): the verdict itself waits for the saves' sync.
  Module.hvScriptEndAt = performance.now();
  const report = () => {
    Module.hvVerdictAt = performance.now();
    document.title = text ? "hueville: error: " + text : "hueville: ok";
    if (text) console.error(document.title); else console.log(document.title);
  };
  if (Module.hvAfterSync) Module.hvAfterSync(report); else report();
});

EM_JS(void, hv_page_sync, (), {
  if (Module.hvSync) Module.hvSync();
});

// Returns at once and fetches in the background. One failed file rejects the whole batch, so the
// arrival call is not made, though files already written stay in place.
EM_JS(void, hv_page_fetch_assets, (const char* files), {
  const names = UTF8ToString(files).split("\n").filter((name) => name);
  Promise.all(names.map((name) => fetch(name).then((response) => {
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    return response.arrayBuffer();
  }).then((bytes) => {
    const path = "/assets/" + name;
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.writeFile(path, new Uint8Array(bytes));
  }))).then(() => Module._hv_page_assets_arrived())
    .catch((e) => console.warn("hueville: the music did not arrive: " + e.message));
});

EM_JS(void, hv_page_frame_time, (double stepMs, double frameMs), {
  if (Module.hvFrames) Module.hvFrames.push([stepMs, frameMs]);
});

EM_JS(void, hv_page_leave, (), {
  if (Module.hvLeave) Module.hvLeave();
});
// clang-format on

namespace app::browser {
namespace {

std::string Text(const char* name) {
  // The JavaScript side allocated this text with malloc and hands over ownership, so it is copied
  // and then freed here.
  char* text = hv_page_text(name);
  std::string copy(text ? text : "");
  std::free(text);
  return copy;
}

int Number(const char* name) {
  // Adding a half before the cut rounds values from zero up: 46.6 becomes 47.
  return static_cast<int>(hv_page_number(name) + 0.5);
}

}  // namespace

PageFacts ReadPageFacts() {
  PageFacts facts;
  facts.dataDir = Text("dataDir");
  facts.scriptPath = Text("script");
  facts.scriptDir = Text("scriptDir");
  facts.settingsPath = Text("settings");
  facts.error = Text("error");
  const std::string languages = Text("languages");
  for (std::size_t start = 0; start < languages.size();) {
    // The last line has no newline after it, so the end is capped at the text's size; the next
    // start then lies past it and ends the loop.
    const std::size_t end = std::min(languages.find('\n', start), languages.size());
    if (end > start) facts.languages.push_back(languages.substr(start, end - start));
    start = end + 1;
  }
  facts.language = Text("lang");
  // A code given as pt-BR becomes pt_BR, the form --lang stores too.
  std::replace(facts.language.begin(), facts.language.end(), '-', '_');
  facts.secondTab = Number("secondTab") != 0;
  facts.touch = Number("touch") != 0;
  ReadScreen(facts);
  return facts;
}

void ReadScreen(PageFacts& facts) {
  facts.cssWidth = Number("cssWidth");
  facts.cssHeight = Number("cssHeight");
  // Read without Number(), which would round a ratio of 1.5 to 2.
  facts.pixelRatio = hv_page_number("pixelRatio");
  facts.insetLeft = Number("insetLeft");
  facts.insetTop = Number("insetTop");
  facts.insetRight = Number("insetRight");
  facts.insetBottom = Number("insetBottom");
}

void ReportScriptResult(const std::string& error) {
  hv_page_report(error.c_str());
}

void SyncSaves() {
  hv_page_sync();
}

void FetchAssets(const std::string& files) {
  hv_page_fetch_assets(files.c_str());
}

void RecordFrameTime(double stepMs, double frameMs) {
  hv_page_frame_time(stepMs, frameMs);
}

void LeavePage() {
  hv_page_leave();
}

}  // namespace app::browser
