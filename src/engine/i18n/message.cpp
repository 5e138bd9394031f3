/*
 * Builds messages from constant texts and fills numbered placeholders. The MessageText methods
 * copy the constant into a new Message and pass the call on, so the constant stays unchanged and
 * later calls chain on the Message. Numbers and strings are wrapped as verbatim messages, which
 * lets one list hold every kind of argument.
 */
#include "engine/i18n/message.h"

#include <utility>

namespace engine {

Message MessageText::Arg(long value) const {
  Message m(*this);
  m.Arg(value);
  return m;
}
Message MessageText::Arg(std::string value) const {
  Message m(*this);
  m.Arg(std::move(value));
  return m;
}
Message MessageText::Arg(Message value) const {
  Message m(*this);
  m.Arg(std::move(value));
  return m;
}
Message MessageText::Count(long n) const {
  Message m(*this);
  m.Count(n);
  return m;
}

Message Message::Verbatim(std::string text) {
  Message m;
  m.id_ = std::move(text);
  m.verbatim_ = true;
  return m;
}

Message& Message::Arg(long value) {
  args_.push_back(Verbatim(std::to_string(value)));
  return *this;
}
Message& Message::Arg(std::string value) {
  args_.push_back(Verbatim(std::move(value)));
  return *this;
}
Message& Message::Arg(Message value) {
  args_.push_back(std::move(value));
  return *this;
}
Message& Message::Count(long n) {
  count_ = n;
  return *this;
}

std::string FillArguments(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      std::size_t j = i + 1;
      std::size_t index = 0;
      // At most three digits are read, so the index stays small; "{1234}" meets no brace after
      // them and stays as text.
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i < 4)
        index = index * 10 + static_cast<std::size_t>(pattern[j++] - '0');
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        // The inserted text is not scanned again, so an argument that contains "{0}" is shown as
        // it is.
        out += args[index];
        i = j + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

}  // namespace engine
