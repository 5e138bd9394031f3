/*
 * Turns a folder of pictures into a folder a static web host can serve: a colour and a grey PNG
 * per accepted picture, and catalogue.json, which lists them. BuildCatalogueFolder drives the
 * work: it sorts the files by index.txt, checks and loads them one at a time, splits them into
 * twins and writes those, and writes the JSON last. A picture that fails a check goes into the
 * problems list and the build carries on, while a failed write or folder ends it with an error.
 * Output passes through WritePublic, which sets the file mode after the atomic write.
 */
#include "catalogue_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/files/atomic_file.h"
#include "engine/image/image_codec.h"
#include "game/library/catalogue.h"
#include "game/shell/picture_limits.h"

namespace catalogue {
namespace {

namespace fs = std::filesystem;

// The two images made from one picture, equal in size and in which pixels are opaque.
struct Twins {
  engine::Texture color;
  engine::Texture gray;
};

// Alpha becomes all or nothing at a threshold of 128: 127 is skipped and 128 is written as 255, so
// soft edges turn hard in the same places in both images.
Twins MakeTwins(const engine::Texture& picture) {
  Twins twins{engine::Texture(picture.width(), picture.height()),
              engine::Texture(picture.width(), picture.height())};
  const std::size_t count =
      static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
  const std::uint8_t* src = picture.data();
  std::uint8_t* color = twins.color.MutableData();
  std::uint8_t* gray = twins.gray.MutableData();
  for (std::size_t i = 0; i < count * 4; i += 4) {
    if (src[i + 3] < 128) continue;  // both stay transparent
    std::copy(src + i, src + i + 3, color + i);
    color[i + 3] = 255;
    float luma = 0.299f * src[i] + 0.587f * src[i + 1] + 0.114f * src[i + 2];
    // Adding a half before the cast rounds to the nearest level: (10, 200, 30) gives 123.81, then
    // 124.31, stored as 124 where plain truncation would give 123.
    auto v = static_cast<std::uint8_t>(std::clamp(luma + 0.5f, 0.0f, 255.0f));
    gray[i] = gray[i + 1] = gray[i + 2] = v;
    gray[i + 3] = 255;
  }
  return twins;
}

// A catalogue folder is published by a web server running as another user, so what is written
// here is readable by all whatever the umask (the atomic writer's files start owner-only).
constexpr fs::perms PUBLIC_FILE =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
// Folders need the execute bits as well, since without them another user cannot reach the files
// inside.
constexpr fs::perms PUBLIC_FOLDER =
    PUBLIC_FILE | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// Replaces the permission bits rather than adding to them, so the result does not depend on the
// earlier mode. `error` is written only on failure.
bool MakePublic(const std::string& path, fs::perms perms, std::string& error) {
  std::error_code ec;
  fs::permissions(path, perms, fs::perm_options::replace, ec);
  if (ec) error = "cannot make " + path + " readable by all: " + ec.message();
  return !ec;
}

// Creates `folder` and its missing parents, each of them 0755; folders that were there are left
// as they are.
bool CreatePublicFolders(const fs::path& folder, std::string& error) {
  std::error_code ec;
  fs::path partial;
  // `partial` grows by one component per turn, so "site/out" tries "site" and then "site/out", and
  // a parent exists before its child is created.
  for (const fs::path& part : folder) {
    partial /= part;
    if (fs::exists(partial, ec)) continue;
    // A creation that fails is still accepted if a folder is there by now, for instance because
    // another process made it in between.
    if (!fs::create_directory(partial, ec) && !fs::is_directory(partial)) {
      error = "cannot create folder " + partial.string() + ": " + ec.message();
      return false;
    }
    if (!MakePublic(partial.string(), PUBLIC_FOLDER, error)) return false;
  }
  // The loop passes over anything that exists, even a regular file, so the last component is
  // checked here.
  if (!fs::is_directory(folder, ec)) {
    error = folder.string() + " exists and is not a folder";
    return false;
  }
  return true;
}

// Bytes or text, as the atomic writer takes them.
template <class Bytes>
bool WritePublic(const std::string& path, const Bytes& bytes, std::string& error) {
  if (auto written = engine::WriteFileAtomic(path, bytes); !written) {
    error = written.error();
    return false;
  }
  return MakePublic(path, PUBLIC_FILE, error);
}

struct IndexEntry {
  int position = 0;
  std::string category, displayName;
};

// The folder's optional index.txt: "NAME CATEGORY Display name" per line, in catalogue order.
std::map<std::string, IndexEntry> ReadIndex(const fs::path& folder) {
  std::map<std::string, IndexEntry> index;
  std::ifstream in(folder / "index.txt");
  std::string line;
  int position = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    IndexEntry entry;
    // Lines with fewer than two words, blank ones included, are skipped and take no position.
    if (!(words >> name >> entry.category)) continue;
    // Takes the rest of the line, spaces included: "fox animals Sleepy fox" gives "Sleepy fox".
    // With nothing left the name stays empty and the builder derives one instead.
    std::getline(words >> std::ws, entry.displayName);
    entry.position = position++;
    // emplace keeps an existing entry, so the first line for a name wins.
    index.emplace(name, std::move(entry));
  }
  return index;
}

// An empty result from the encoder counts as failure. The message leaves out which picture it was;
// the caller adds that.
bool Write(const std::string& path, const engine::Texture& texture, std::string& error) {
  auto png = engine::EncodePng(texture);
  if (png.empty()) {
    error = "cannot encode the PNG";
    return false;
  }
  return WritePublic(path, png, error);
}

}  // namespace

// Turns "red_fox" into "Red fox". Only a first letter from a to z is raised; other characters,
// such as '-' and '.', stay as they are.
std::string DisplayNameOf(const std::string& itemName) {
  std::string text = itemName;
  std::replace(text.begin(), text.end(), '_', ' ');
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// Returning true does not mean that all pictures were taken: the caller must also look at
// result.problems. Names and problems are appended to `result`, which is not cleared first.
bool BuildCatalogueFolder(const BuildOptions& options, BuildResult& result, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(options.pictures, ec)) {
    error = "no folder of pictures at " + options.pictures;
    return false;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(options.pictures, ec)) {
    auto ext = entry.path().extension().string();
    // The match is case-sensitive, and files with other extensions are passed over without a
    // problem entry.
    if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg" || ext == ".jpeg"))
      files.push_back(entry.path());
  }
  // Listed pictures in the index's order, the others after them by name.
  const auto index = ReadIndex(options.pictures);
  auto rank = [&index](const fs::path& file) {
    auto it = index.find(file.stem().string());
    return it == index.end() ? static_cast<int>(index.size()) : it->second.position;
  };
  std::sort(files.begin(), files.end(), [&rank](const fs::path& a, const fs::path& b) {
    const int ra = rank(a), rb = rank(b);
    // Equal ranks fall back to the path, so the order does not depend on how the file system lists
    // the folder.
    return ra != rb ? ra < rb : a < b;
  });
  const std::string images = options.out + "/images";
  if (!CreatePublicFolders(options.out, error) || !CreatePublicFolders(images, error)) return false;
  // The top folders are the catalogue's own: published even when they were there already.
  if (!MakePublic(options.out, PUBLIC_FOLDER, error) || !MakePublic(images, PUBLIC_FOLDER, error))
    return false;

  nlohmann::json items = nlohmann::json::array();
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    // This suffix belongs to the generated twins: a source named fox_gray would write to the same
    // file as the grey twin of fox.
    if (name.ends_with("_gray")) continue;
    if (!game::Catalogue::IsPlainItemName(name)) {
      result.problems.push_back(
          file.filename().string() +
          ": the name is not a plain item name (1 to 64 letters, digits, '-', '_', '.')");
      continue;
    }
    auto loaded = engine::LoadImageFile(file.string(), game::picture_limits::Image());
    if (!loaded) {
      result.problems.push_back(file.filename().string() + ": " + loaded.error());
      continue;
    }
    const std::shared_ptr<engine::Texture>& picture = *loaded;
    std::string reason;
    if (picture->width() != picture->height()) {
      result.problems.push_back(file.filename().string() + ": not square (" +
                                std::to_string(picture->width()) + " x " + std::to_string(picture->height()) +
                                ")");
      continue;
    }
    Twins twins = MakeTwins(*picture);
    if (!Write(images + "/" + name + ".png", twins.color, reason) ||
        !Write(images + "/" + name + "_gray.png", twins.gray, reason)) {
      error = "cannot write the images of " + name + ": " + reason;
      return false;
    }
    // baseUrl is joined as it stands, so a non-empty one must already end in '/'. An empty one
    // gives relative addresses such as "images/fox.png".
    nlohmann::json record = {{"itemName", name},
                             {"colorImageUrl", options.baseUrl + "images/" + name + ".png"},
                             {"grayImageUrl", options.baseUrl + "images/" + name + "_gray.png"},
                             {"videoToUnlock", options.video.contains(name)}};
    auto listed = index.find(name);
    record["displayName"] = listed != index.end() && !listed->second.displayName.empty()
                                ? listed->second.displayName
                                : DisplayNameOf(name);
    // Pictures absent from the index get no category key at all, rather than an empty one.
    if (listed != index.end()) record["category"] = listed->second.category;
    items.push_back(std::move(record));
    result.names.push_back(name);
  }
  const std::string document = nlohmann::json{{"items", items}}.dump(2) + "\n";
  // Written after the images, so a new catalogue.json never names a picture whose files are still
  // to be written.
  return WritePublic(options.out + "/catalogue.json", std::string_view(document), error);
}

}  // namespace catalogue
