/*
 * Turns the Plural-Forms text of a catalogue into an expression tree and evaluates it to choose
 * the plural form for a count. Parse takes the two fields out with Field, checks the number of
 * forms and gives the expression to Parser, which returns a tree of nodes, or null for a syntax
 * error. FormFor evaluates the tree and limits the result to the forms that exist. Evaluation
 * changes nothing in the tree, so one parsed rule serves any number of lookups.
 */
#include "engine/i18n/plural_rule.h"

#include <cctype>
#include <string>

namespace engine {

// The expression tree. Operators as in C, on unsigned long; division by zero gives 0.
struct PluralRule::Node {
  enum class Kind { Number, N, Not, Binary, Ternary };
  Kind kind = Kind::Number;
  unsigned long value = 0;
  std::string op;
  // Not uses a, Binary uses a and b, and Ternary uses a as the condition with b and c as its two
  // results. Eval does not test them for null: the parser must give up rather than build a node
  // that lacks a child.
  std::unique_ptr<Node> a, b, c;

  unsigned long Eval(unsigned long n) const {
    switch (kind) {
      case Kind::Number:
        return value;
      case Kind::N:
        return n;
      case Kind::Not:
        return a->Eval(n) == 0 ? 1 : 0;
      case Kind::Ternary:
        return a->Eval(n) != 0 ? b->Eval(n) : c->Eval(n);
      case Kind::Binary:
        break;
    }
    const unsigned long x = a->Eval(n);
    // && and || are answered before b is evaluated for the other operators, so the right side runs
    // only when it matters, as in C.
    if (op == "&&") return x != 0 && b->Eval(n) != 0;
    if (op == "||") return x != 0 || b->Eval(n) != 0;
    const unsigned long y = b->Eval(n);
    if (op == "==") return x == y;
    if (op == "!=") return x != y;
    if (op == "<") return x < y;
    if (op == "<=") return x <= y;
    if (op == ">") return x > y;
    if (op == ">=") return x >= y;
    if (op == "+") return x + y;
    // Unsigned subtraction wraps: with n = 0, "n-1" is the largest unsigned long, not -1.
    if (op == "-") return x - y;
    if (op == "*") return x * y;
    if (op == "/") return y == 0 ? 0 : x / y;
    if (op == "%") return y == 0 ? 0 : x % y;
    return 0;
  }
};

namespace {

using Node = PluralRule::Node;
using NodePtr = std::unique_ptr<Node>;

// Recursive descent over C's precedence levels: ?: || && (== !=) (< <= > >=) (+ -) (* / %) ! atom.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  NodePtr ParseAll() {
    NodePtr e = Ternary();
    Skip();
    // Text left over after a complete expression makes the whole rule invalid.
    if (!e || pos_ != s_.size()) return nullptr;
    return e;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Moves past the token only when it matches; a failed try skips spaces at most, so callers can
  // test one token after another.
  bool Eat(std::string_view token) {
    Skip();
    if (s_.substr(pos_, token.size()) != token) return false;
    // "<" must not take the first half of "<=", nor "!" of "!=", nor "=" alone.
    if (token.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!"))
      return false;
    pos_ += token.size();
    return true;
  }
  static NodePtr Binary(std::string op, NodePtr a, NodePtr b) {
    if (!a || !b) return nullptr;
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Binary;
    n->op = std::move(op);
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
  }
  NodePtr Ternary() {
    NodePtr cond = Level(0);
    if (!cond || !Eat("?")) return cond;
    NodePtr yes = Ternary();
    if (!yes || !Eat(":")) return nullptr;
    // Recursing here groups to the right: "n==1 ? 0 : n==2 ? 1 : 2" reads its second condition as
    // part of the first one's else branch.
    NodePtr no = Ternary();
    if (!no) return nullptr;
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Ternary;
    n->a = std::move(cond);
    n->b = std::move(yes);
    n->c = std::move(no);
    return n;
  }
  // Binary levels from the loosest (0) to the tightest.
  NodePtr Level(int level) {
    static constexpr std::string_view LEVELS[][4] = {
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
    constexpr int COUNT = static_cast<int>(std::size(LEVELS));
    if (level == COUNT) return Unary();
    NodePtr left = Level(level + 1);
    for (;;) {
      if (!left) return nullptr;
      bool matched = false;
      for (std::string_view op : LEVELS[level]) {
        // Rows with fewer than four operators are padded with empty views, which Eat would accept
        // without moving on, so they are skipped.
        if (op.empty() || !Eat(op)) continue;
        // Wrapping what has been read so far groups to the left: "n-1-1" becomes (n-1)-1. A
        // missing right side makes left null, and the next round returns that.
        left = Binary(std::string(op), std::move(left), Level(level + 1));
        matched = true;
        break;
      }
      if (!matched) return left;
    }
  }
  NodePtr Unary() {
    if (Eat("!")) {
      NodePtr inner = Unary();
      if (!inner) return nullptr;
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Not;
      n->a = std::move(inner);
      return n;
    }
    if (Eat("(")) {
      NodePtr inner = Ternary();
      if (!inner || !Eat(")")) return nullptr;
      return inner;
    }
    Skip();
    if (pos_ < s_.size() && s_[pos_] == 'n') {
      ++pos_;
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::N;
      return n;
    }
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      auto n = std::make_unique<Node>();
      // The limit stops after nine significant digits, which still fit a 32-bit unsigned long. A
      // further digit stays unread and makes the parse fail.
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])) && n->value < 100000000)
        n->value = n->value * 10 + static_cast<unsigned long>(s_[pos_++] - '0');
      return n;
    }
    return nullptr;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// The text after "name=" up to the next ';' (or the end).
std::optional<std::string_view> Field(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while ((at = text.find(name, at)) != std::string_view::npos) {
    // Without this test, a search for "plural" would stop inside "nplurals", where the letter
    // before it is an 'n'.
    const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
    std::size_t eq = at + name.size();
    while (eq < text.size() && text[eq] == ' ') ++eq;
    if (startsWord && eq < text.size() && text[eq] == '=') {
      const std::size_t begin = eq + 1;
      const std::size_t end = text.find(';', begin);
      return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    }
    at += name.size();
  }
  return std::nullopt;
}

}  // namespace

PluralRule::PluralRule() {
  // n != 1
  root_ = Parser("n != 1").ParseAll();
}
// The destructor and the moves are defined here, after Node, because destroying a unique_ptr's
// object needs its complete type.
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::optional<PluralRule> PluralRule::Parse(std::string_view pluralForms) {
  auto countText = Field(pluralForms, "nplurals");
  auto expression = Field(pluralForms, "plural");
  if (!countText || !expression) return std::nullopt;
  int count = 0;
  for (char c : *countText) {
    if (c == ' ') continue;
    // Testing count before it grows keeps it from overflowing: it can reach 109 at most, and
    // another digit is then refused.
    if (!std::isdigit(static_cast<unsigned char>(c)) || count > 10) return std::nullopt;
    count = count * 10 + (c - '0');
  }
  // A field with no digits leaves count at 0 and is refused here.
  if (count < 1 || count > 10) return std::nullopt;
  NodePtr root = Parser(*expression).ParseAll();
  if (!root) return std::nullopt;
  PluralRule rule;
  rule.count_ = count;
  rule.root_ = std::move(root);
  return rule;
}

int PluralRule::FormFor(unsigned long n) const {
  // A rule that has been moved from has no tree and falls back to one form for 1 and another for
  // the rest.
  const unsigned long form = root_ ? root_->Eval(n) : (n == 1 ? 0 : 1);
  // A result past the end picks the last form: 5 with three forms gives 2.
  return form < static_cast<unsigned long>(count_) ? static_cast<int>(form) : count_ - 1;
}

}  // namespace engine
