/*
 * Registers the script commands that write and check one preference. Their steps keep copies of
 * the words, since the store is reached when the line runs, after the whole script was read.
 * Writing has its type and value checked during that reading. Checking leaves the comparison to
 * the run, because the stored type decides how the expected text is read and an earlier line may
 * have set it.
 */
#include <cmath>
#include <limits>

#include "app/app.h"
#include "app/script/pref_value.h"
#include "app/script/script_runner.h"
#include "engine/store/prefs.h"

namespace app {
namespace {

using Result = std::optional<std::string>;

std::optional<int> ParseInt(const std::string& text) {
  auto v = ParseScriptInteger(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

// Goes through the entries to find the stored type. An absent key gives empty text, which the
// caller rules out by testing HasKey first.
std::string TypeOf(const engine::Prefs& prefs, const std::string& key) {
  for (const auto& e : prefs.Entries())
    if (e.key == key) return e.type;
  return {};
}

}  // namespace

// set-pref and expect-pref: the preference store as the game reads and writes it. set-pref writes
// to memory like the game does; the store reaches the disk when something saves it (quit does).
void AddStoreCommands(ScriptRunner& runner) {
  runner.AddCommand(WithoutFrames({"set-pref", "set-pref KEY int|float|string VALUE", 3, 3,
                                   [](const ScriptArgs& a, std::string& error) -> ScriptStep {
                                     auto pref = PrefValue::Parse(a[0].text, a[1].text, a[2].text, error);
                                     if (!pref) return nullptr;
                                     return [pref = *pref](ScriptContext& c) -> Result {
                                       pref.WriteTo(c.app().prefs());
                                       return std::nullopt;
                                     };
                                   }}));

  runner.AddCommand(WithoutFrames(
      {"expect-pref", "expect-pref KEY VALUE", 2, 2, [](const ScriptArgs& a, std::string&) -> ScriptStep {
         return [key = a[0].text, expected = a[1].text](ScriptContext& c) -> Result {
           const engine::Prefs& prefs = c.app().prefs();
           if (!prefs.HasKey(key)) return "the store has no key \"" + key + "\"";
           std::string type = TypeOf(prefs, key);
           if (type == "int") {
             int actual = prefs.GetInt(key);
             // An expected text that is no int, such as 5.0, counts as a mismatch and gets the
             // same message as a wrong number.
             auto want = ParseInt(expected);
             if (want && *want == actual) return std::nullopt;
             return "\"" + key + "\" is " + std::to_string(actual) + " (int), expected " + expected;
           }
           if (type == "float") {
             float actual = prefs.GetFloat(key);
             // The tolerance is 1e-6 for values up to 1 and grows with the value beyond that: a
             // stored 250 accepts a difference of about 0.00025.
             auto want = ParseScriptNumber(expected);
             // Stored as a float: compare at float precision.
             if (want &&
                 std::fabs(static_cast<float>(*want) - actual) <= 1e-6f * std::max(1.0f, std::fabs(actual)))
               return std::nullopt;
             return "\"" + key + "\" is " + std::to_string(actual) + " (float), expected " + expected;
           }
           // A type other than int and float is compared as exact text, so case, spaces and
           // leading zeros count.
           std::string actual = prefs.GetString(key);
           if (actual == expected) return std::nullopt;
           return "\"" + key + "\" is \"" + actual + "\" (string), expected \"" + expected + "\"";
         };
       }}));
}

}  // namespace app
