// Every message of the sources is translated, in full and with its arguments, in every language.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/i18n/message_catalogue.h"

namespace {

// Both test inputs come from here: the .pot template gives the English messages, and the locale
// folder gives the language list and one .mo per language. The build must have written them before
// the test runs.
const std::string GENERATED = std::string(HUEVILLE_BINARY_DIR) + "/generated";

// An empty id means no entry has been read yet, and an empty plural marks a message without plural
// forms.
struct PotMessage {
  std::string context, id, plural;
};

// Drops the first and last character unchecked, so the caller must pass text that starts and ends
// with its quotes. An escaped character other than n or t stands for itself, which covers \" and
// \\.
std::string Unquote(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 2 < quoted.size()) {
      const char e = quoted[++i];
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    } else {
      out += quoted[i];
    }
  }
  return out;
}

// The messages xgettext found in src/, as the build extracted them.
std::vector<PotMessage> ReadPot(const std::string& path) {
  std::ifstream in(path);
  std::vector<PotMessage> messages;
  PotMessage current;
  // Points at the string that continuation lines extend, since a long message is split over
  // several quoted lines.
  std::string* field = nullptr;
  auto flush = [&] {
    // The template's header has an empty msgid, so it is dropped here.
    if (!current.id.empty()) messages.push_back(current);
    current = {};
  };
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("msgctxt ")) {
      flush();
      current.context = Unquote(line.substr(8));
      field = &current.context;
    } else if (line.starts_with("msgid ")) {
      // With a msgctxt just read the id is still empty, and flushing then would lose that context.
      if (!current.id.empty()) flush();
      current.id = Unquote(line.substr(6));
      field = &current.id;
    } else if (line.starts_with("msgid_plural ")) {
      current.plural = Unquote(line.substr(13));
      field = &current.plural;
    } else if (line.starts_with("msgstr")) {
      // Stops the quoted lines after msgstr from being appended to the id; the header's text would
      // otherwise become a message.
      field = nullptr;
    } else if (line.starts_with("\"") && field) {
      *field += Unquote(line);
    }
  }
  // No later line closes the last entry.
  flush();
  return messages;
}

std::vector<std::string> Languages() {
  std::ifstream in(GENERATED + "/locale/languages.tsv");
  std::vector<std::string> codes;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#' && line.find('\t') != std::string::npos && !line.starts_with("en\t"))
      codes.push_back(line.substr(0, line.find('\t')));
  return codes;
}

// The {N} arguments of a text.
std::set<std::string> Arguments(const std::string& text) {
  // A set ignores order and repeats, so a translation may turn "{0} of {1}" into "{1} of {0}".
  // Braces without digits, such as "{}", do not count.
  std::set<std::string> found;
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    std::size_t end = open + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end > open + 1 && end < text.size() && text[end] == '}')
      found.insert(text.substr(open, end - open + 1));
  }
  return found;
}

TEST(TranslationsTest, EveryMessageIsTranslatedInFullInEveryLanguage) {
  const std::vector<PotMessage> messages = ReadPot(GENERATED + "/hueville.pot");
  // An empty or truncated template would otherwise let the loops below pass with little checked.
  ASSERT_GT(messages.size(), 100u) << "the extraction found too few messages";
  const std::vector<std::string> languages = Languages();
  ASSERT_EQ(languages.size(), 11u);
  std::vector<std::string> faults;
  for (const std::string& code : languages) {
    std::ifstream in(GENERATED + "/locale/" + code + ".mo", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto catalogue = engine::MessageCatalogue::FromMo(bytes);
    ASSERT_TRUE(catalogue) << code << ": " << catalogue.error();
    for (const PotMessage& m : messages) {
      const std::string name = code + ": \"" + (m.context.empty() ? "" : m.context + "|") + m.id + "\"";
      // The singular id sets the arguments for plural forms too, so a form that leaves out its {0}
      // is a fault.
      const std::set<std::string> english = Arguments(m.id);
      auto check = [&](const std::string* t, const std::string& which) {
        if (!t) {
          faults.push_back(name + which + " is missing or empty");
        } else if (Arguments(*t) != english) {
          faults.push_back(name + which + " does not keep the arguments: \"" + *t + "\"");
        }
      };
      if (m.plural.empty()) {
        check(catalogue->Find(m.context, m.id), "");
      } else {
        // Every form the language has, reached by the counts that pick it.
        std::set<int> reached;
        // Each form is checked once, with the first count that picks it. Under a rule of n != 1, 0
        // picks form 1, 1 picks form 0, and the remaining counts are skipped.
        for (unsigned long n = 0; n < 200; ++n) {
          const int form = catalogue->pluralRule().FormFor(n);
          if (!reached.insert(form).second) continue;
          check(catalogue->FindPlural(m.context, m.id, n), " (form " + std::to_string(form) + ")");
        }
        if (static_cast<int>(reached.size()) != catalogue->pluralRule().count())
          faults.push_back(name + " has forms no count reaches");
      }
    }
  }
  std::ostringstream list;
  for (const std::string& f : faults) list << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list.str();
}

}  // namespace
