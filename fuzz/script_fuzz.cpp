// The script language's tokenizer and number readers, as the pre-run check uses them.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script/script_line.h"

// Splits the input at newlines, tokenizes each line on its own and hands every token to both
// number readers, dropping the results.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  // The <= also reads an empty last line: "a\n" has size 2, so start 2 gives one empty line and
  // start 3 ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string error;
    if (auto tokens = app::TokenizeScriptLine(text.substr(start, end - start), error))
      for (const auto& token : *tokens) {
        (void)app::ParseScriptNumber(token.text);
        (void)app::ParseScriptInteger(token.text);
      }
    start = end + 1;
  }
  return 0;
}
