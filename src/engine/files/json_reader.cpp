#include "engine/files/json_reader.h"

#include <vector>

#include "engine/files/atomic_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Line and column of a byte offset.
std::string Position(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document as the library's own reader does, but keeps the path of keys so an error
// can name the value, and stops at the depth limit instead of recursing further. Nothing throws:
// every callback answers, and parse_error records the reason and ends the parse.
class Builder : public nlohmann::json_sax<Json> {
 public:
  Builder(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

  bool null() override { return Put(Json(nullptr)); }
  bool boolean(bool v) override { return Put(Json(v)); }
  bool number_integer(number_integer_t v) override { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)); }
  bool string(string_t& v) override { return Put(Json(std::move(v))); }
  bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    if (!stack_.empty()) stack_.back().key = key_;
    return true;
  }

  bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) override {
    const std::string where = Position(text_, byte > 0 ? byte - 1 : 0);
    // 406: a number too large for a double (1e400, a megabyte of digits).
    const std::string what = e.id == 406 ? "a number out of range" : "not valid JSON";
    error_ = Path().empty() ? what + " (" + where + ")" : what + " at \"" + Path() + "\" (" + where + ")";
    return false;
  }

  Json& root() { return root_; }
  const std::string& error() const { return error_; }

 private:
  struct Level {
    Json* value;
    std::string key;  // the member being read, for objects
  };

  // The path of the value being read: keys of objects, "[i]" for array elements.
  std::string Path() const {
    std::string path;
    for (const Level& level : stack_) {
      if (level.value->is_array()) {
        path += "[" + std::to_string(level.value->size()) + "]";
      } else if (!level.key.empty()) {
        if (!path.empty()) path += '.';
        path += level.key;
      }
    }
    // Deep documents would make a path of hundreds of "[0]"; the end says where.
    constexpr std::size_t MAX_PATH = 80;
    if (path.size() > MAX_PATH) path = "..." + path.substr(path.size() - MAX_PATH);
    return path;
  }

  Json* Place(Json&& value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *stack_.back().value;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    Json& slot = parent[key_];
    slot = std::move(value);
    return &slot;
  }
  bool Put(Json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json&& container) {
    if (static_cast<int>(stack_.size()) >= maxDepth_) {
      error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels" +
               (Path().empty() ? "" : " at \"" + Path() + "\"");
      return false;
    }
    Json* placed = Place(std::move(container));
    stack_.push_back({placed, {}});
    return true;
  }
  bool Close() {
    if (!stack_.empty()) stack_.pop_back();
    return true;
  }

  std::string_view text_;
  int maxDepth_;
  Json root_;
  std::vector<Level> stack_;
  std::string key_;
  std::string error_;
};

}  // namespace

Result<Json> ParseJson(std::string_view text, JsonReadOptions options) {
  Builder builder(text, options.maxDepth);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
  } catch (const std::exception&) {
    // The reader reports through parse_error; this is for what it never foresaw (memory).
    ok = false;
  }
  if (!ok) return Error(builder.error().empty() ? "not valid JSON" : builder.error());
  return std::move(builder.root());
}

Result<Json> ReadJsonFile(const std::string& path, std::size_t maxBytes, JsonReadOptions options) {
  auto bytes = ReadFileBytes(path, maxBytes);
  if (!bytes) return Error("cannot read " + path + (bytes.error().empty() ? "" : ": " + bytes.error()));
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto json = ParseJson(text, options);
  if (!json) return Error(path + ": " + json.error());
  return json;
}

}  // namespace engine
