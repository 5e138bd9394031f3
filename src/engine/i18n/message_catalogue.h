#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/result.h"
#include "engine/i18n/plural_rule.h"

namespace engine {

// The translations of one language, read from a gettext .mo file: each message is found by its
// context and its English text, and a message with a plural has one text per plural form of the
// language (its header's Plural-Forms rule picks one for a count).
class MessageCatalogue {
 public:
  // Fails with the reason for bytes that are no well-formed .mo file.
  static Result<MessageCatalogue> FromMo(const std::vector<std::uint8_t>& bytes);

  // The translation, or nothing when the catalogue lacks the message or left it empty.
  const std::string* Find(std::string_view context, std::string_view id) const;
  // The plural form for n, or nothing as above.
  const std::string* FindPlural(std::string_view context, std::string_view id, unsigned long n) const;

  const PluralRule& pluralRule() const { return plural_; }
  std::size_t size() const { return messages_.size(); }

 private:
  static std::string Key(std::string_view context, std::string_view id);

  // Key: context, '\4', English singular (gettext's own layout of a message's identity).
  std::unordered_map<std::string, std::vector<std::string>> messages_;
  PluralRule plural_;
};

}  // namespace engine
