/*
 * Checks the path from a message to the text shown: choosing a language, looking up its catalogue,
 * picking the plural form and filling in the arguments. English needs no catalogue, because the
 * messages are themselves the English text and serve as the fallback. Further tests cover the
 * pseudo language, which is made from the English text, and the matching of system language tags
 * to the shipped languages.
 */
#include "engine/i18n/translator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/files/asset_reader.h"
#include "engine/files/atomic_file.h"
#include "engine/i18n/language_match.h"
#include "engine/i18n/pseudo_language.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// The catalogues come from the build folder, so they have to be generated before these tests run.
const std::string LOCALE = std::string(HUEVILLE_BINARY_DIR) + "/generated/locale";

// The locked-level notice: a plural with three arguments, two of them messages.
Message Notice(const char* tryLevel, const char* currentLevel, long left) {
  // The number is given twice on purpose: Count picks the plural form, while the last Arg fills
  // {2}. The level names are messages too, so they are translated in their own context before
  // being inserted.
  return MsgN("To unlock {0} level you should finish all pictures from {1} level ({2} left)",
              "To unlock {0} level you should finish all pictures from {1} level ({2} left)")
      .Count(left)
      .Arg(Message(MsgC("level key", tryLevel)))
      .Arg(Message(MsgC("level key", currentLevel)))
      .Arg(left);
}

TEST(TranslatorTest, EnglishIsTheTextsThemselvesWithTheirArguments) {
  Translator t;
  EXPECT_EQ(t.Translate(Notice("SeaTower", "BeachClub", 28)),
            "To unlock SeaTower level you should finish all pictures from BeachClub level (28 left)");
  EXPECT_EQ(t.Translate(Message::Verbatim("{0} stays")), "{0} stays");
  // A placeholder without an argument stays in the text as written.
  EXPECT_EQ(t.Translate(Msg("{0} and {1}, not {2}").Arg(1).Arg("two")), "1 and two, not {2}");
}

TEST(TranslatorTest, PluralFormsFollowTheLanguagesRules) {
  Translator t;
  t.SetFolder(LOCALE);
  ASSERT_TRUE(t.SetLanguage("ru"));
  const std::string sea = "Морская башня", beach = "Пляжный клуб";
  auto notice = [&](long n) { return t.Translate(Notice("SeaTower", "BeachClub", n)); };
  const std::string head =
      "Чтобы открыть уровень «" + sea + "», раскрась все картинки уровня «" + beach + "» ";
  // Russian has three forms: 1 and 21 share the first, 3 takes the second and 5 the third.
  EXPECT_EQ(notice(1), head + "(осталась 1 картинка)");
  EXPECT_EQ(notice(3), head + "(осталось 3 картинки)");
  EXPECT_EQ(notice(5), head + "(осталось 5 картинок)");
  EXPECT_EQ(notice(21), head + "(осталась 21 картинка)");
  ASSERT_TRUE(t.SetLanguage("de"));
  EXPECT_NE(t.Translate(Notice("SeaTower", "BeachClub", 1)).find("(noch 1 Bild)"), std::string::npos);
  EXPECT_NE(t.Translate(Notice("SeaTower", "BeachClub", 5)).find("(noch 5 Bilder)"), std::string::npos);
}

TEST(TranslatorTest, AMissingMessageOrCatalogueLeavesEnglish) {
  Translator t;
  t.SetFolder(LOCALE);
  ASSERT_TRUE(t.SetLanguage("ja"));
  // Taken after the switch to Japanese, to show below that refused languages do not change the
  // version.
  const std::uint64_t version = t.version();
  EXPECT_EQ(t.Translate(Msg("A text no catalogue has")), "A text no catalogue has");
  // Lookup reports that a message is missing, where Translate hides it behind the English text.
  EXPECT_FALSE(t.Lookup(Msg("A text no catalogue has")));
  EXPECT_EQ(t.Translate(Msg("Play")), "プレイ");
  // A code that names no catalogue, or that is no code at all, leaves the language as it was.
  EXPECT_FALSE(t.SetLanguage("xx"));
  EXPECT_FALSE(t.SetLanguage("../de"));
  EXPECT_EQ(t.language(), "ja");
  EXPECT_EQ(t.version(), version);
  // A file that is no catalogue, or one cut short.
  test_support::TempFolder dir;
  std::ofstream(dir.path() + "/bad.mo") << "not a catalogue";
  const auto whole = engine::ReadFileBytes(LOCALE + "/de.mo");
  ASSERT_TRUE(whole);
  const std::string bytes(whole->begin(), whole->end());
  // Half a catalogue still starts with a valid header, so looking at its first bytes is not enough
  // to refuse it.
  std::ofstream(dir.path() + "/cut.mo", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  t.SetFolder(dir.path());
  EXPECT_FALSE(t.SetLanguage("bad"));
  EXPECT_FALSE(t.SetLanguage("cut"));
  EXPECT_EQ(t.language(), "ja");
}

TEST(TranslatorTest, ThePseudoLanguageIsLongerAccentedAndKeepsArgumentsTagsAndBreaks) {
  const std::string english = "Tap a tile of that number, or slide over several, to paint them.";
  const std::string pseudo = PseudoTranslate(english);
  EXPECT_EQ(pseudo.front(), '[');
  EXPECT_EQ(pseudo.back(), ']');
  // Counted in characters, not bytes: about 40 % longer.
  auto length = [](const std::string& s) {
    std::size_t n = 0;
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx. Skipping those
    // counts characters, so the two bytes of "ö" count as one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  EXPECT_GE(static_cast<double>(length(pseudo)), 1.3 * static_cast<double>(length(english)));
  EXPECT_EQ(PseudoTranslate("{0} <color=red>x</color>\nb"), "[{0} <color=red>ẋ</color>\nƀ]");
  Translator t;
  // No folder was set, so the pseudo language works without a catalogue file.
  ASSERT_TRUE(t.SetLanguage(Translator::PSEUDO_LANGUAGE));
  EXPECT_EQ(t.Translate(Msg("No {0}").Arg(7)), "[Ñöö 7]");
}

TEST(LanguageMatchTest, SystemTagsFindTheShippedLanguage) {
  const std::vector<std::string> shipped = {"en", "de", "pt_BR", "zh_CN", "ja"};
  struct Case {
    std::vector<std::string> wanted;
    const char* expected;
  } cases[] = {
      {{"de_DE.UTF-8"}, "de"},
      {{"de-AT"}, "de"},
      {{"pt_PT"}, "pt_BR"},
      {{"pt-br"}, "pt_BR"},
      {{"zh-Hans-CN"}, "zh_CN"},
      {{"zh_TW"}, "zh_CN"},
      {{"C"}, ""},
      {{"POSIX", "ja_JP"}, "ja"},
      {{"fr_FR", "de_CH"}, "de"},
      {{"sv_SE.UTF-8@euro"}, ""},
      {{}, ""},
  };
  // Wishes are tried in order and may match on the language alone: pt_PT finds pt_BR, and fr_FR,
  // which is not shipped, gives way to de_CH and so to "de". An empty result means that nothing
  // matched.
  for (const Case& c : cases) EXPECT_EQ(MatchLanguage(c.wanted, shipped), c.expected) << c.wanted.size();
}

TEST(LanguageMatchTest, TheEnvironmentIsReadAsGettextReadsIt) {
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    // Unset and empty variables are both saved as an empty string, and both are unset again at the
    // end.
    saved.emplace_back(n, v ? v : "");
    unsetenv(n);
  }
  setenv("LANG", "fr_FR.UTF-8", 1);
  setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
  setenv("LANGUAGE", "ja:de", 1);
  // The caller's own tags come first, then the LANGUAGE list split at its colons, then the locale.
  // LC_MESSAGES outranks LANG, so fr_FR does not appear.
  EXPECT_EQ(SystemLanguages({"ko-KR"}), (std::vector<std::string>{"ko-KR", "ja", "de", "ru_RU.UTF-8"}));
  // LANGUAGE counts for nothing under the C locale.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(SystemLanguages(), (std::vector<std::string>{"C"}));
  // The environment belongs to the whole process, so it is put back for the tests that follow.
  for (const auto& [n, v] : saved) {
    if (v.empty())
      unsetenv(n.c_str());
    else
      setenv(n.c_str(), v.c_str(), 1);
  }
}

}  // namespace
}  // namespace engine
