#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// The plural rule of a language as gettext writes it in a catalogue's header
// ("nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<12 || n%100>14) ? 1 : 2);"): a C
// expression of n that gives the index of the form to use. Parsed once, evaluated per count.
class PluralRule {
 public:
  // English: two forms, the first for exactly one.
  PluralRule();
  ~PluralRule();
  PluralRule(PluralRule&&) noexcept;
  PluralRule& operator=(PluralRule&&) noexcept;

  // Nothing for a header the parser cannot read (the caller keeps English's rule).
  static std::optional<PluralRule> Parse(std::string_view pluralForms);

  int count() const { return count_; }
  // The form for n, always within 0 .. count() - 1.
  int FormFor(unsigned long n) const;

  struct Node;

 private:
  int count_ = 2;
  std::unique_ptr<Node> root_;
};

}  // namespace engine
