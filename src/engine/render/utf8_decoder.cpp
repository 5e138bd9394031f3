/*
 * The lead byte fixes the sequence length and the smallest value that length may carry; pos_
 * passes the whole sequence only once every check has held.
 */
#include "engine/render/utf8_decoder.h"

namespace engine {

char32_t Utf8Decoder::Next() {
  // A NUL byte in the text also returns 0, so only AtEnd() tells the end.
  if (AtEnd()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
  const unsigned char lead = byte(pos_);
  if (lead < 0x80) {
    ++pos_;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++pos_;
    return REPLACEMENT;
  }
  if (pos_ + static_cast<std::size_t>(length) > text_.size()) {
    ++pos_;
    return REPLACEMENT;
  }
  for (int k = 1; k < length; ++k) {
    unsigned char next = byte(pos_ + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++pos_;
      return REPLACEMENT;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below the minimum 0x80, so C0 is rejected here and 80 by the next call.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos_;
    return REPLACEMENT;
  }
  pos_ += static_cast<std::size_t>(length);
  return cp;
}

}  // namespace engine
