/*
 * Walks the text once and writes into a bracketed copy: placeholders and tags go across whole,
 * ASCII letters are swapped through the accent table, and every other byte, including those of
 * UTF-8 sequences, passes unchanged.
 */
#include "engine/i18n/pseudo_language.h"

#include <array>

namespace engine {

namespace {

// An accented twin for each ASCII letter, A..Z then a..z (UTF-8).
constexpr std::array<std::string_view, 52> ACCENTED = {
    "Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ļ", "Ṁ", "Ñ", "Ö", "Þ", "Ǫ", "Ŕ",
    "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž", "å", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î", "ĵ",
    "ķ", "ļ", "ṁ", "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};

bool IsVowel(char c) {
  switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
      return true;
    default:
      return false;
  }
}

// The caller must have checked that c is an ASCII letter, as the index is not tested. Lower case
// starts at 26, so 'b' reads entry 27.
std::string_view Accented(char c) {
  if (c >= 'A' && c <= 'Z') return ACCENTED[static_cast<std::size_t>(c - 'A')];
  return ACCENTED[26 + static_cast<std::size_t>(c - 'a')];
}

}  // namespace

std::string PseudoTranslate(std::string_view english) {
  std::string out = "[";
  std::size_t i = 0;
  while (i < english.size()) {
    const char c = english[i];
    // Kept whole: {N} arguments and <tags>.
    if (c == '{' || c == '<') {
      // An opening mark with no closing one falls through and is copied like any other character.
      const std::size_t end = english.find(c == '{' ? '}' : '>', i);
      if (end != std::string_view::npos) {
        out.append(english.substr(i, end - i + 1));
        i = end + 1;
        continue;
      }
    }
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter) {
      out.append(Accented(c));
      // The second vowel is lower case even after a capital: "Add {0}" gives "[Ååðð {0}]".
      if (IsVowel(c)) out.append(Accented(c >= 'a' ? c : static_cast<char>(c - 'A' + 'a')));
    } else {
      out.push_back(c);
    }
    ++i;
  }
  out.push_back(']');
  return out;
}

}  // namespace engine
