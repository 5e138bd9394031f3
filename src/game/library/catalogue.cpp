/*
 * Turns the server's catalogue document into checked records and loads the two pictures of a
 * record. Fetch downloads the text, passes it through Parse and keeps the raw text in the store;
 * GetDownloadedItems reads that copy back through the same Parse, so stored data is checked as
 * strictly as fresh data. LoadPictures is a separate path: it gets each picture through CUtils,
 * compares the two and hands them on only as a fitting pair. A RefusedPair note carries a refusal
 * over to later calls. Failures end in a log line or a quiet return, and the callbacks are then
 * not called.
 */
#include "game/library/catalogue.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/web/web_client.h"
#include "engine/web/web_url.h"
#include "game/core/platform.h"
#include "game/library/refused_pair.h"
#include "game/map/level_key.h"
#include "game/shell/c_utils_pictures.h"
#include "game/shell/game_config.h"
#include "game/shell/picture_limits.h"

namespace game {
namespace {

using Json = nlohmann::json;

// How deeply the text nests arrays and objects, strings skipped; a linear scan, so a deeply nested
// answer is refused before a parser builds (and later tears down) such a tree.
int NestingDepth(std::string_view text) {
  // For [{"a": "]"}] the result is 2: the bracket inside the string isn't counted. Whether
  // brackets match is not checked here; the parser decides that.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so an escaped quote doesn't end the string and
      // brackets behind it aren't counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Valid JSON no deeper than MAX_DEPTH, or nothing.
std::optional<Json> ParseJson(std::string_view text) {
  // A depth of 16 still passes and 17 is refused. The check must come before the parse, which is
  // what builds the tree.
  if (NestingDepth(text) > Catalogue::MAX_DEPTH) return std::nullopt;
  // The last argument turns exceptions off: invalid text gives a discarded value, tested on the
  // next line, instead of a throw.
  Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return std::nullopt;
  return root;
}

// Reads one member into `field`: absent leaves it as it is; present with another type fails.
template <class T>
bool ReadMember(const Json& record, const char* name, T& field) {
  // A member that is present but null counts as the wrong type and fails, unlike an absent one.
  auto it = record.find(name);
  if (it == record.end()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
  } else {
    if (!it->is_string()) return false;
  }
  field = it->get<T>();
  return true;
}

std::string ConfiguredCatalogueUrl() {
  const GameConfig* config = GameConfig::TryInstance();
  return config ? config->jsonUrl : std::string();
}

// The error_code form doesn't throw on a file system error; a missing or unreadable path simply
// counts as no file.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

engine::Prefs* Store() {
  engine::Prefs* prefs = Platform::prefs();
  if (!prefs) engine::Log::Error("Catalogue: no preference store bound");
  return prefs;
}

}  // namespace

// Works on bytes, so a letter outside ASCII fails because its UTF-8 bytes match none of the
// ranges. "fox.v2" passes; ".fox", "my fox" and "a/b" don't.
bool Catalogue::IsPlainItemName(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME_BYTES || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_' || c == '.';
    if (!ok) return false;
  }
  // A lone dot pair is excluded by the first-character rule; ".." inside a name names no folder.
  return true;
}

// There are two grades of failure. A bad name costs only its own record: of three records with one
// called "my fox", two are returned. A wrong type, such as "category": 5, costs the whole
// document, even when the records before it were good.
std::optional<LItems> Catalogue::Parse(std::string_view data, std::string_view baseUrl) {
  auto root = ParseJson(data);
  if (!root || !root->is_object()) return std::nullopt;
  auto items = root->find("items");
  if (items == root->end() || !items->is_array()) return std::nullopt;

  LItems result;
  result.items.reserve(items->size());
  const engine::UrlResolver resolver(baseUrl);
  int dropped = 0;
  for (const Json& record : *items) {
    if (!record.is_object()) return std::nullopt;
    LItem item;
    if (!ReadMember(record, "itemName", item.itemName) ||
        !ReadMember(record, "colorImageUrl", item.colorImageUrl) ||
        !ReadMember(record, "grayImageUrl", item.grayImageUrl) ||
        !ReadMember(record, "videoToUnlock", item.videoToUnlock) ||
        !ReadMember(record, "category", item.category) ||
        !ReadMember(record, "displayName", item.displayName))
      return std::nullopt;
    if (!IsPlainItemName(item.itemName)) {
      ++dropped;
      continue;
    }
    // An empty address is left empty, because by URL rules an empty reference resolves to the base
    // address itself, which is the catalogue and no picture.
    for (std::string* url : {&item.colorImageUrl, &item.grayImageUrl})
      if (!url->empty()) *url = resolver.Resolve(*url);
    result.items.push_back(std::move(item));
  }
  // The names themselves stay out of the log: they are the server's text.
  if (dropped > 0)
    engine::Log::Warning("Catalogue: dropped " + std::to_string(dropped) +
                         " record(s) whose itemName is not a plain name (1 to 64 letters, digits, '-', '_' "
                         "or '.', not starting with a dot)");
  return result;
}

// Callers can't tell a refused document from one without records, as both give an empty list.
std::vector<LItem> Catalogue::GetLibraryItems(std::string_view data) {
  auto parsed = Parse(data, ConfiguredCatalogueUrl());
  return parsed ? std::move(parsed->items) : std::vector<LItem>{};
}

// The store holds the server's text unchanged, so relative addresses are resolved anew at each
// read, against the address configured at that moment.
std::vector<LItem> Catalogue::GetDownloadedItems() {
  engine::Prefs* prefs = Store();
  if (!prefs || !prefs->HasKey(KeyPref)) return {};
  return GetLibraryItems(prefs->GetString(KeyPref));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references could dangle across the co_await.
engine::Task Catalogue::Fetch(std::string url, std::string secretKey,
                              std::function<void(std::vector<LItem>)> onRecords) {
  if (url.empty()) co_return;
  engine::Scene* scene = Platform::scene();
  auto* web = scene ? scene->GetService<engine::WebClient>() : nullptr;
  if (!web) co_return;
  auto request = web->Get(url, {{"secret-key", secretKey}}, picture_limits::DocumentDownload());
  co_await request;
  if (request->failed()) {
    engine::Log::Warning("Error: GetDataFromServer - " + request->error());
    co_return;
  }
  const std::string text = request->text();
  if (text.empty()) {
    engine::Log::Warning("Catalogue: the answer of " + engine::RedactUrlForLog(url) +
                         " is empty; the library keeps what it has");
    co_return;
  }
  auto parsed = Parse(text, url);
  if (!parsed) {
    engine::Log::Warning("Catalogue: the answer of " + engine::RedactUrlForLog(url) +
                         " is not a catalogue document; nothing of it is used");
    co_return;
  }
  // A valid document without usable records doesn't overwrite the kept copy, yet onRecords is
  // still called with an empty list.
  if (!parsed->items.empty()) {
    // Kept without a save of its own: the next save of the store takes it along.
    if (engine::Prefs* prefs = Store()) prefs->SetString(KeyPref, text);
  }
  if (onRecords) onRecords(std::move(parsed->items));
}

std::string Catalogue::ColorFileName(std::string_view libraryItemName) {
  return "colorImage_" + std::string(libraryItemName) + ".png";
}

std::string Catalogue::GrayFileName(std::string_view libraryItemName) {
  return "grayImage_" + std::string(libraryItemName) + ".png";
}

// Undoes ColorFileName and GrayFileName step by step: first the optional ".damaged", then ".png",
// then the prefix. What remains must be a level name, an underscore and at least one more
// character. The length is compared first, which also keeps the index of the underscore inside the
// text.
bool Catalogue::IsDownloadFileName(std::string_view fileName) {
  std::string_view rest = fileName;
  if (rest.ends_with(".damaged")) rest.remove_suffix(std::string_view(".damaged").size());
  if (!rest.ends_with(".png")) return false;
  rest.remove_suffix(4);
  if (rest.starts_with("colorImage_"))
    rest.remove_prefix(std::string_view("colorImage_").size());
  else if (rest.starts_with("grayImage_"))
    rest.remove_prefix(std::string_view("grayImage_").size());
  else
    return false;
  for (std::string_view level : LEVEL_NAMES)
    if (rest.size() > level.size() + 1 && rest.starts_with(level) && rest[level.size()] == '_') return true;
  return false;
}

bool Catalogue::IsSoundPair(const engine::Texture& color, const engine::Texture& gray) {
  return PairFault(color, gray).empty();
}

// Only the colour picture is tested for being square; the gray one must then have the same size,
// which makes it square too. A 256 x 256 colour picture with a 256 x 128 gray one fails the second
// test.
std::string Catalogue::PairFault(const engine::Texture& color, const engine::Texture& gray) {
  auto size = [](const engine::Texture& t) {
    return std::to_string(t.width()) + " x " + std::to_string(t.height());
  };
  if (color.width() != color.height()) return "the colour picture is not square (" + size(color) + ")";
  if (gray.width() != color.width() || gray.height() != color.height())
    return "the pictures differ in size (" + size(color) + " and " + size(gray) + ")";
  return {};
}

engine::Task Catalogue::LoadPictures(LItem item, std::string colorFileName, std::string grayFileName,
                                     PairCallback onPictures) {
  const std::string colorPath = CUtils::GetLocalPath(colorFileName);
  const std::string grayPath = CUtils::GetLocalPath(grayFileName);
  if (colorPath.empty() || grayPath.empty()) co_return;
  // A pair refused once is not fetched again at every start, only once the catalogue gives it
  // other addresses.
  RefusedPair refusal(colorPath + ".refused", item.colorImageUrl + "\n" + item.grayImageUrl);
  // The note was made for both addresses joined by a newline, so a change to either one lets the
  // pair be fetched again.
  if (refusal.Holds()) {
    engine::Log::Info(
        "Catalogue: the pictures " + colorFileName + " and " + grayFileName +
        " were refused before; they are fetched again when the catalogue changes their addresses");
    co_return;
  }
  refusal.Clear();
  // A pair read from the cache gets a second round when it does not fit (the cache may be what is
  // damaged); a pair just downloaded does not.
  const bool cached = IsFile(colorPath) && IsFile(grayPath);
  // The second round is reached only through the continue below, when both files were cached and
  // didn't fit. If just one file was there, the pair counts as fresh and a misfit is refused in
  // round 0.
  for (int round = 0; round < 2; ++round) {
    std::shared_ptr<engine::Texture> color, gray;
    bool colorRefused = false, grayRefused = false;
    // The callbacks write into locals of this coroutine by reference. That holds because each load
    // is awaited, so the locals outlive it.
    co_await CUtils::LoadPicture(
        item.colorImageUrl, colorFileName, [&](auto t) { color = std::move(t); }, &colorRefused);
    co_await CUtils::LoadPicture(
        item.grayImageUrl, grayFileName, [&](auto t) { gray = std::move(t); }, &grayRefused);
    // Comes before the null test because a refusal must be noted, while a picture that is merely
    // missing must leave no note.
    if (colorRefused || grayRefused) {
      refusal.Keep();
      co_return;
    }
    // Not fetched (no network): the next start tries again.
    if (!color || !gray) co_return;
    const std::string fault = PairFault(*color, *gray);
    if (fault.empty()) {
      if (onPictures) onPictures(std::move(color), std::move(gray));
      co_return;
    }
    // Both files go, since the comparison can't tell which one is wrong. They must be gone before
    // the next round, or LoadPicture would find the same cached files again.
    CUtils::MoveAside(colorPath);
    CUtils::MoveAside(grayPath);
    if (cached && round == 0) {
      engine::Log::Warning("Catalogue: the cached pictures " + colorFileName + " and " + grayFileName +
                           " do not fit together: " + fault + "; fetching them again");
      continue;
    }
    engine::Log::Warning("Catalogue: the pictures " + colorFileName + " and " + grayFileName +
                         " do not fit together: " + fault +
                         "; not fetched again until the catalogue changes them");
    refusal.Keep();
    co_return;
  }
}

}  // namespace game
