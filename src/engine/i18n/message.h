#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Message;

// A text of the game as its source names it: the English text, a context where the same English
// word means two things, and an English plural for messages with a count. Constant, so tables of
// texts can be written as constants; `Msg`, `MsgC`, `MsgN` and `MsgNC` make them (and are the
// keywords the catalogue's extraction looks for).
struct MessageText {
  std::string_view context;
  std::string_view id;
  std::string_view plural;

  // A message with this text and its first argument ({0}).
  Message Arg(long value) const;
  Message Arg(std::string value) const;
  Message Arg(Message value) const;
  // A plural message for count n ({0} is not filled in by this; add n as an argument for that).
  Message Count(long n) const;
};

constexpr MessageText Msg(std::string_view id) {
  return {{}, id, {}};
}
constexpr MessageText MsgC(std::string_view context, std::string_view id) {
  return {context, id, {}};
}
constexpr MessageText MsgN(std::string_view singular, std::string_view plural) {
  return {{}, singular, plural};
}
constexpr MessageText MsgNC(std::string_view context, std::string_view singular, std::string_view plural) {
  return {context, singular, plural};
}

// A text ready to show once translated: a catalogue message with its count and its arguments
// ({0}, {1}, ... in the text; an argument may be a message itself), or verbatim text (a number, a
// name) that no language changes.
class Message {
 public:
  Message() = default;
  Message(MessageText text)  // NOLINT: a constant text is a message without arguments
      : context_(text.context), id_(text.id), plural_(text.plural) {}
  static Message Verbatim(std::string text);

  Message& Arg(long value);
  Message& Arg(std::string value);
  Message& Arg(Message value);
  Message& Count(long n);

  bool verbatim() const { return verbatim_; }
  bool empty() const { return id_.empty(); }
  const std::string& context() const { return context_; }
  // The English text (for verbatim messages, the text itself).
  const std::string& id() const { return id_; }
  const std::string& plural() const { return plural_; }
  std::optional<long> count() const { return count_; }
  const std::vector<Message>& args() const { return args_; }

  bool operator==(const Message&) const = default;

 private:
  std::string context_, id_, plural_;
  std::optional<long> count_;
  std::vector<Message> args_;
  bool verbatim_ = false;
};

// Replaces {0}, {1}, ... in `pattern` with the arguments; other braces stay as they are.
std::string FillArguments(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace engine
