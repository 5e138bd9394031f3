/*
 * Turns libunibreak's verdict for each byte of a UTF-8 paragraph into the offsets where a new line
 * may begin.
 */
#include "engine/render/line_breaks.h"

#include <linebreak.h>

#include <mutex>
#include <string>

namespace engine {

std::vector<std::size_t> LineBreakOpportunities(std::string_view paragraph, std::string_view language) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { init_linebreak(); });
  std::vector<std::size_t> out;
  if (paragraph.empty()) return out;
  std::vector<char> breaks(paragraph.size());
  // Keeps the part before the first separator: "ja-JP" and "ja_JP" both become "ja". Without a
  // separator the whole code is kept.
  const std::string lang(language.substr(0, language.find_first_of("_-")));
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()), paragraph.size(),
                      lang.empty() ? nullptr : lang.c_str(), breaks.data());
  // breaks[i] tells whether a line may end after byte i.
  for (std::size_t i = 0; i + 1 < paragraph.size(); ++i)
    if (breaks[i] == LINEBREAK_ALLOWBREAK || breaks[i] == LINEBREAK_MUSTBREAK) out.push_back(i + 1);
  return out;
}

}  // namespace engine
