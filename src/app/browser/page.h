#pragma once

#include <string>
#include <vector>

namespace app::browser {

// What the page (web/pre.js) found before the program started: the address's ?script= and ?data=,
// the settings beside the page, the save lock, the screen. All read once at start.
struct PageFacts {
  std::string dataDir;       // the save store's folder, kept in IndexedDB
  std::string scriptPath;    // the script of ?script=, copied into the file system; empty: none
  std::string scriptDir;     // where the script's relative file names go
  std::string settingsPath;  // settings.json from beside the page; empty when there is none
  std::string error;         // why the page cannot run as asked (a bad ?data=, a missing script)
  // navigator.languages, first choice first (the system's languages of a window).
  std::vector<std::string> languages;
  std::string language;    // ?lang=, as --lang: a code, "system" or "pseudo"; empty: none
  bool secondTab = false;  // another tab of this origin holds the same save store
  bool touch = false;      // a touch screen: the phone's paths
  int cssWidth = 0, cssHeight = 0;
  double pixelRatio = 1;
  // The phone's cut-outs (notch, home bar) in CSS pixels.
  int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
};

PageFacts ReadPageFacts();
// The result of a script, where a test reads it: the page's title and its console.
void ReportScriptResult(const std::string& error);
// Writes the save store to IndexedDB now (the page also does so by itself shortly after every
// write to the store's folder); nothing in a second tab.
void SyncSaves();
// The browser's back: leaves the page, as the back key on a bare home screen does on a phone.
void LeavePage();
// Fetches asset files (one path under the assets a line) that the first screen does not wait for
// into the file system; hv_page_assets_arrived() follows once all are there.
void FetchAssets(const std::string& files);
// The main-thread time of one played frame's own work (milliseconds), kept by the page while a
// benchmark asks for it (Module.hvFrames is an array).
void RecordFrameTime(double stepMs, double frameMs);
// The page's size and insets now (after a resize or a rotation).
void ReadScreen(PageFacts& facts);

}  // namespace app::browser
