#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The engine reports a failure in one shape, engine::Result (docs/architecture.md, "Errors: one
// shape"): no header of src/engine declares a string parameter for a call to write its reason into.

namespace {

namespace fs = std::filesystem;

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool NamesAReason(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "err" || name == "why" || name.find("error") != std::string::npos ||
         name.find("reason") != std::string::npos;
}

// The names of the parameters in `text` that are a `std::string*` or a non-const `std::string&`
// named for a reason ("error", "reason", ...). Plain string work, as in the include test.
std::vector<std::string> ReasonOutParameters(const std::string& text) {
  static const std::string TYPE = "std::string";
  std::vector<std::string> found;
  for (std::size_t at = text.find(TYPE); at != std::string::npos; at = text.find(TYPE, at + 1)) {
    std::size_t i = at + TYPE.size();
    if (i < text.size() && IsNameChar(text[i])) continue;             // std::string_view, ...
    if (at >= 6 && text.compare(at - 6, 6, "const ") == 0) continue;  // read, not written
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || (text[i] != '*' && text[i] != '&')) continue;
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') continue;  // a value handed over
    ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t nameStart = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    const std::string name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && text[i] == ' ') ++i;
    const bool parameter = i < text.size() && (text[i] == ',' || text[i] == ')' || text[i] == '=');
    if (!name.empty() && parameter && NamesAReason(name)) found.push_back(name);
  }
  return found;
}

// The text with its // comments blanked, so that a comment quoting the old shape is no fault.
std::string WithoutComments(std::istream& in) {
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    const auto comment = line.find("//");
    out << (comment == std::string::npos ? line : line.substr(0, comment)) << '\n';
  }
  return out.str();
}

TEST(ErrorShapeTest, TheScannerTellsAnOutStringFromOtherStrings) {
  struct Case {
    const char* declaration;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"bool Load(const std::string& path, std::string* error = nullptr);", {"error"}},
      {"bool Open(std::string& reason, bool rows);", {"reason"}},
      {"std::optional<int> Parse(std::string_view text,\n    std::string& parseError);", {"parseError"}},
      {"void Fail(const std::string& reason);", {}},
      {"void Fail(std::string error);", {}},
      {"void Take(std::string&& error);", {}},
      {"static void Append(std::string& text, std::string_view typed);", {}},
      {"const std::string& error() const { return error_; }", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReasonOutParameters(c.declaration), c.found) << c.declaration;
}

TEST(ErrorShapeTest, NoEngineHeaderTakesAStringToWriteItsReasonInto) {
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(HUEVILLE_SOURCE_DIR) / "src/engine")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    for (const std::string& name : ReasonOutParameters(WithoutComments(in)))
      faults.push_back(fs::relative(entry.path(), HUEVILLE_SOURCE_DIR).string() + ": " + name);
  }
  std::string list;
  for (const std::string& fault : faults) list += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << "return an engine::Result instead of filling these:" << list;
}

}  // namespace
