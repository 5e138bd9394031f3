/*
 * Checks CUtils and its companions for counts, flags, doubles, lists, time gates and picture names
 * against a store and a clock that the fixture owns. A test puts values into the store or moves
 * the frozen clock, calls the static functions, then looks at the result and at what was written.
 * Those functions take no scene argument, so the fixture binds its scene through Platform before a
 * test body runs. Tests of bad input also count log lines, because the fallback value alone would
 * not show that the problem was reported.
 */
#include "game/core/c_utils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/core/item_status.h"
#include "game/core/picture_name.h"
#include "game/core/pref_keys.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

struct CUtilsTest : testing::Test {
  // The quarter second has an exact binary form, so times derived from it can be compared with
  // plain equality.
  CUtilsTest() { scene.wallClock().Freeze(1'700'000'000.25); }
  engine::Prefs& prefs() { return store; }
  // Collects the lines logged while the action runs. The guard is local, so the listening is tied
  // to this one call and lines from separate calls do not mix.
  std::vector<std::string> Logged(const std::function<void()>& action) {
    std::vector<std::string> lines;
    auto guard =
        engine::Log::Listen([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    action();
    return lines;
  }
  // Declaration order matters: the store is a service of the scene and the binding refers to the
  // scene, so the scene must be built first and destroyed last.
  engine::Scene scene;
  engine::Prefs& store = scene.AddService(engine::Prefs::Open(""));
  Platform::Binding binding = Platform::Bind(scene);
};

TEST_F(CUtilsTest, CountsBelowZeroReadAsZeroAndAreStoredSo) {
  EXPECT_EQ(CUtils::GetCount("Gold", 40), 40) << "absent: the default";
  store.SetInt("Gold", -5);
  // The first read repairs the stored -5 to 0 as well as returning 0, which is why the second read
  // below finds nothing to log. The default of 40 is for an absent key and does not replace a
  // negative value.
  std::vector<std::string> lines = Logged([] { EXPECT_EQ(CUtils::GetCount("Gold", 40), 0); });
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(store.GetInt("Gold"), 0);
  EXPECT_TRUE(Logged([] { EXPECT_EQ(CUtils::GetCount("Gold", 40), 0); }).empty())
      << "one line, not one per read";
  // The largest int passes through unchanged.
  store.SetInt("Bomb", 2147483647);
  EXPECT_EQ(CUtils::GetCount("Bomb", 5), 2147483647);
}

TEST_F(CUtilsTest, ListsJoinWithTheSeparatorAndSplitSkippingEmptyPieces) {
  EXPECT_EQ(CUtils::BuildStringFromCollection(Strings{"A_1", "A_2"}, '|'), "A_1|A_2");
  EXPECT_EQ(CUtils::BuildStringFromCollection(Strings{}, '|'), "");
  EXPECT_EQ(CUtils::BuildStringFromCollection(Strings{"A_1"}), "A_1");
  // Absent elements add nothing but keep their place.
  EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<const char*>{"a", nullptr, "b"}), "a||b");
  // An empty optional behaves like the null pointer above: its separator stays, giving "|x".
  EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<std::optional<std::string>>{std::nullopt, "x"}),
            "|x");
  EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{3, -1, 0}), "3|-1|0");

  struct Case {
    std::string text;
    Strings expected;
  };
  // Pieces are dropped only when they have no characters at all; spaces count as content and are
  // not trimmed.
  for (const Case& c : std::vector<Case>{{"A_1||A_2|", {"A_1", "A_2"}},
                                         {"", {}},
                                         {"|||", {}},
                                         {"|JapanHome_1", {"JapanHome_1"}},
                                         {" a | b ", {" a ", " b "}}}) {
    EXPECT_EQ(CUtils::BuildListFromString<std::string>(c.text, '|'), c.expected) << c.text;
  }
  // A name holding the separator comes back as two names.
  std::string stored = CUtils::BuildStringFromCollection(Strings{"a|b", "c"});
  EXPECT_EQ(CUtils::BuildListFromString<std::string>(stored), (Strings{"a", "b", "c"}));
}

TEST_F(CUtilsTest, NumberListsParseWithADotAndLeaveOutWhatIsNoNumber) {
  // A leading plus is accepted, and the empty pieces between and after the separators vanish
  // without becoming zeros.
  EXPECT_EQ(CUtils::BuildListFromString<int>("1|+2||-3|"), (std::vector<int>{1, 2, -3}));
  EXPECT_EQ(CUtils::BuildListFromString<double>("0.5|1e3"), (std::vector<double>{0.5, 1000}));
  std::vector<int> parsed;
  // "x" and "2.5" are each left out with one log line; 2.5 is not cut down to 2 in a list of ints.
  auto lines = Logged([&] { parsed = CUtils::BuildListFromString<int>("1|x|2.5|3"); });
  EXPECT_EQ(parsed, (std::vector<int>{1, 3}));
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(CUtilsTest, FlagsAreTrueOnlyForOne) {
  prefs().SetInt("two", 2);
  // The key exists, so the default of true has no say, and a stored 2 is not 1.
  EXPECT_FALSE(CUtils::GetBool("two", true));
  EXPECT_TRUE(CUtils::GetBool("absent", true));
  EXPECT_FALSE(CUtils::GetBool("absent"));
  CUtils::SetBool("flag", true);
  // The default of -1 tells a missing key from a stored 0, which matters for the false case below.
  EXPECT_EQ(prefs().GetInt("flag", -1), 1);
  CUtils::SetBool("flag", false);
  EXPECT_EQ(prefs().GetInt("flag", -1), 0);

  EXPECT_FALSE(CUtils::IsLikedFbPage("123"));
  CUtils::SetLikeFbPage("123");
  EXPECT_EQ(prefs().GetInt("like_page_123"), 1);
  EXPECT_TRUE(CUtils::IsLikedFbPage("123"));
  EXPECT_FALSE(CUtils::IsGameRated());
  CUtils::SetRateGame();
  EXPECT_EQ(prefs().GetInt("rate_game"), 1);
  EXPECT_TRUE(CUtils::IsGameRated());
}

TEST_F(CUtilsTest, DoublesRoundTripExactlyThroughTheirShortestText) {
  // Covers the awkward ends of the range: rounding residue, the smallest subnormal, the largest
  // finite values, negative zero and infinity.
  const double awkward[] = {
      0.1 + 0.2, 1e-300,        -0.0, 5e-324, DBL_MAX,          -DBL_MAX,
      1.0 / 3.0, 123456789.125, 1e21, -2.5,   1.7e9 + 0.123456, std::numeric_limits<double>::infinity()};
  for (double d : awkward) {
    std::string text = CUtils::DoubleToString(d);
    double back = CUtils::StringToDouble(text);
    EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << text;  // bit for bit, so -0 stays -0
    CUtils::SetDouble("d", d);
    EXPECT_EQ(prefs().GetString("d"), text);
    double stored = CUtils::GetDouble("d");
    EXPECT_EQ(std::memcmp(&stored, &d, sizeof d), 0) << text;
  }
  EXPECT_EQ(CUtils::DoubleToString(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(CUtils::DoubleToString(-0.0), "-0");
  EXPECT_EQ(CUtils::DoubleToString(2.5), "2.5");
  // NaN is checked apart from the others because it equals nothing, itself included, and its bits
  // need not survive the trip through text.
  EXPECT_TRUE(std::isnan(CUtils::StringToDouble(CUtils::DoubleToString(std::nan("")))));
}

TEST_F(CUtilsTest, EmptyOrMalformedDoubleTextReadsZero) {
  EXPECT_EQ(CUtils::StringToDouble(""), 0);
  EXPECT_EQ(CUtils::StringToDouble(" 1.5 "), 1.5);
  EXPECT_EQ(CUtils::StringToDouble("+4"), 4);
  // A decimal comma, trailing letters and a value too large for a double each make the whole text
  // read as zero, with one log line; "1.5x" does not become 1.5.
  for (const char* bad : {"abc", "1,5", "1.5x", "1e999"}) {
    std::vector<std::string> lines = Logged([&] { EXPECT_EQ(CUtils::StringToDouble(bad), 0) << bad; });
    EXPECT_EQ(lines.size(), 1u) << bad;
  }
  prefs().SetString("empty", "");
  // An empty text that is present reads as 0, not as the default of 7, which is kept for absent
  // keys.
  EXPECT_EQ(CUtils::GetDouble("empty", 7), 0);
  EXPECT_EQ(CUtils::GetDouble("absent", 2.25), 2.25);
  EXPECT_EQ(CUtils::GetDouble("absent"), 0);
}

TEST_F(CUtilsTest, TimeIsTheLocalWallClockInSecondsDaysAndMilliseconds) {
  EXPECT_EQ(CUtils::GetCurrentTime(), 1'700'000'000.25);
  EXPECT_DOUBLE_EQ(CUtils::GetCurrentTimeInDays(), 1'700'000'000.25 / 86400);
  EXPECT_DOUBLE_EQ(CUtils::GetCurrentTimeInMills(), 1'700'000'000'250.0);
  scene.wallClock().Advance(1.5);
  EXPECT_EQ(CUtils::GetCurrentTime(), 1'700'000'001.75);
}

TEST_F(CUtilsTest, ActionGateWaitsWholeSecondsFromItsFirstConsultation) {
  EXPECT_EQ(CUtils::GetActionDeltaTime("x"), 0);  // never set
  // The first call for a key with no stored time writes the current time and refuses, because its
  // last argument is false.
  EXPECT_FALSE(CUtils::IsActionAvailable("x", 10, false));
  EXPECT_EQ(prefs().GetString("x_time"), "1700000000.25");  // the waiting starts now
  scene.wallClock().Advance(9.99);
  EXPECT_FALSE(CUtils::IsActionAvailable("x", 10, false));  // 9.99 s count as 9
  EXPECT_NEAR(CUtils::GetActionDeltaTime("x"), 9.99, 1e-6);
  scene.wallClock().Advance(0.01);
  // Exactly ten whole seconds are enough, so the limit is inclusive.
  EXPECT_TRUE(CUtils::IsActionAvailable("x", 10, false));
  EXPECT_EQ(CUtils::GetActionTime("x"), 1'700'000'000.25);  // consulting never moves it

  // With true as the last argument the first call succeeds at once and stores nothing, so no
  // waiting period has begun.
  EXPECT_TRUE(CUtils::IsActionAvailable("y", 10, true));
  EXPECT_FALSE(prefs().HasKey("y_time"));

  CUtils::SetActionTime("z", 1000.5);
  EXPECT_EQ(CUtils::GetActionTime("z"), 1000.5);
  // Without a time the current one is stored, and the clock is frozen, so the elapsed time is
  // exactly zero.
  CUtils::SetActionTime("z");
  EXPECT_EQ(CUtils::GetActionDeltaTime("z"), 0);
}

TEST_F(CUtilsTest, RandomPicksReachEveryElementAndAnEmptyArrayGivesNothing) {
  const std::vector<std::string> names{"a", "b", "c", "d"};
  std::set<std::string> seen;
  // With even picks, the chance that 200 draws miss one of four names is about 4 in 10^25, so a
  // failure here points to the picking and not to luck.
  for (int i = 0; i < 200; ++i) seen.insert(CUtils::GetRandom(names));
  EXPECT_EQ(seen.size(), names.size());
  const int fixed[] = {7};
  EXPECT_EQ(CUtils::GetRandom(fixed), 7);
  // There is no element to return, so the result is the type's zero value, and the call is logged.
  std::vector<std::string> lines = Logged([] { EXPECT_EQ(CUtils::GetRandom(std::vector<int>{}), 0); });
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(CUtilsTest, PictureNamesKeysAndItemStatus) {
  EXPECT_EQ(PictureName::Library("JapanHome", "5"), "JapanHome_5");
  // The two parts are joined as they are, even when the second already begins with the first.
  EXPECT_EQ(PictureName::Library("BeachClub", "BeachClub_cat"), "BeachClub_BeachClub_cat");
  EXPECT_EQ(PictureName::Photo("JapanHome", 3), "JapanHomec3");
  // Both keys put their arguments together in the order given, and the two calls take them in
  // opposite orders. Swapping them would address a different stored entry.
  EXPECT_EQ(keys::IsBuy("SeaTower", "4"), "IsBuySeaTower4");
  EXPECT_EQ(keys::AdUnlocked("4", "SeaTower"), "adUnlocked_4SeaTower");

  EXPECT_EQ(ItemStatus::Read("JapanHome_1"), "none");  // absent
  ItemStatus::Write("JapanHome_1", ItemStatus::PAINTING);
  EXPECT_EQ(prefs().GetString("item_status_JapanHome_1"), "painting");
  EXPECT_EQ(ItemStatus::Read("JapanHome_1"), "painting");
}

// Uses no fixture, so nothing is bound here. The getters return the defaults they were passed, and
// the four calls leave three log lines between them.
TEST(CUtilsUnboundTest, WithoutAStoreOperationsLogAndFallBackToDefaults) {
  std::vector<std::string> lines;
  auto guard =
      engine::Log::Listen([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  CUtils::SetBool("a", true);
  EXPECT_TRUE(CUtils::GetBool("a", true));
  EXPECT_EQ(CUtils::GetDouble("a", 3), 3);
  EXPECT_GT(CUtils::GetCurrentTime(), 1.6e9);  // the system's clock
  EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace game
