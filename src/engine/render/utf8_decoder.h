#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Reads UTF-8 one code point at a time. Malformed or overlong sequences, surrogates and values past
// U+10FFFF come out as U+FFFD, one per bad byte, so broken text still shows where it breaks.
class Utf8Decoder {
 public:
  static constexpr char32_t REPLACEMENT = 0xFFFD;

  explicit Utf8Decoder(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  char32_t Next();
  // Bytes read so far: where the next code point starts.
  std::size_t position() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace engine
