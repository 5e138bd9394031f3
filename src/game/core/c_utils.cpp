/*
 * Wraps the bound preference store with typed reads and writes, and builds action timers on top of
 * them. Each call fetches the store anew; without one, writes do nothing and reads return a
 * default or false. Doubles travel as text through DoubleToString and StringToDouble, and action
 * times are such doubles under a key made from the action's name.
 */
#include "game/core/c_utils.h"

#include <cmath>

#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/core/pref_keys.h"

namespace game {
namespace {

engine::Prefs* Store() {
  engine::Prefs* prefs = Platform::prefs();
  if (!prefs) engine::Log::Error("CUtils: no preference store bound");
  return prefs;
}

// Returns a view into the same characters, so the caller's text must outlive it.
std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void CUtils::SetBool(std::string_view key, bool value) {
  if (auto* prefs = Store()) prefs->SetInt(key, value ? 1 : 0);
}

bool CUtils::GetBool(std::string_view key, bool defaultValue) {
  auto* prefs = Store();
  if (!prefs) return defaultValue;
  // The default passes through the same 1 or 0 coding; a stored 2 reads as false.
  return prefs->GetInt(key, defaultValue ? 1 : 0) == 1;
}

void CUtils::SetDouble(std::string_view key, double value) {
  if (auto* prefs = Store()) prefs->SetString(key, DoubleToString(value));
}

double CUtils::GetDouble(std::string_view key, double defaultValue) {
  auto* prefs = Store();
  if (!prefs) return defaultValue;
  // The default makes the trip through text too, which the round-trip form leaves exact. A stored
  // text that is no number gives 0, not the default.
  return StringToDouble(prefs->GetString(key, DoubleToString(defaultValue)));
}

std::string CUtils::DoubleToString(double target) {
  // The shortest round-trip form, which never looks at the locale.
  return engine::ShortestText(target);
}

bool CUtils::detail::TryParseDouble(std::string_view text, double& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Checked after the sign is cut, so a lone "+" is no number.
  if (text.empty()) return false;
  return engine::ParseFloatingText(text, out);
}

double CUtils::StringToDouble(std::string_view target) {
  // Blank text is handled before parsing so that it gives 0 without a warning.
  if (Trim(target).empty()) return 0;
  double value = 0;
  if (detail::TryParseDouble(target, value)) return value;
  engine::Log::Warning("CUtils: \"" + std::string(target) + "\" is not a number; read as 0");
  return 0;
}

double CUtils::GetCurrentTime() {
  return Platform::NowLocalSeconds();
}

void CUtils::SetActionTime(std::string_view action) {
  SetActionTime(action, GetCurrentTime());
}

void CUtils::SetActionTime(std::string_view action, double time) {
  SetDouble(keys::ActionTime(action), time);
}

double CUtils::GetActionTime(std::string_view action) {
  return GetDouble(keys::ActionTime(action), 0);
}

double CUtils::GetActionDeltaTime(std::string_view action) {
  double at = GetActionTime(action);
  // 0 doubles as the sign that no time is stored, since GetActionTime defaults to it.
  if (at == 0) return 0;
  return GetCurrentTime() - at;
}

bool CUtils::IsActionAvailable(std::string_view action, double time, bool availableFirstTime) {
  auto* prefs = Store();
  if (!prefs) return availableFirstTime;
  if (prefs->HasKey(keys::ActionTime(action))) {
    // Fractions are dropped: with a wait of 60, 59.9 seconds count as 59 and the gate stays shut.
    // An open gate does not restart the wait; the caller does that with SetActionTime.
    double elapsed = std::trunc(GetCurrentTime() - GetActionTime(action));
    return elapsed >= time;
  }
  if (availableFirstTime) return true;
  // Stores the key, so the next call takes the elapsed-time branch above.
  SetActionTime(action);
  return false;
}

int CUtils::GetCount(std::string_view key, int defaultValue) {
  // Asks the platform directly instead of through Store, so a missing store gives the default
  // without an error line.
  return GetCount(Platform::prefs(), key, defaultValue);
}

int CUtils::GetCount(engine::Prefs* prefs, std::string_view key, int defaultValue) {
  // A default is handed back as it is, even a negative one; only a stored value is raised to 0.
  if (!prefs || !prefs->HasKey(key)) return defaultValue;
  const int value = prefs->GetInt(key, defaultValue);
  if (value >= 0) return value;
  engine::Log::Warning("\"" + std::string(key) + "\" held " + std::to_string(value) + "; a count reads as 0");
  // Writing the 0 back keeps later reads from logging the same value again.
  prefs->SetInt(key, 0);
  return 0;
}

void CUtils::SetLikeFbPage(std::string_view id) {
  if (auto* prefs = Store()) prefs->SetInt(keys::LikePage(id), 1);
}

bool CUtils::IsLikedFbPage(std::string_view id) {
  auto* prefs = Store();
  return prefs && prefs->GetInt(keys::LikePage(id)) == 1;
}

void CUtils::SetRateGame() {
  if (auto* prefs = Store()) prefs->SetInt(keys::RATE_GAME, 1);
}

bool CUtils::IsGameRated() {
  auto* prefs = Store();
  return prefs && prefs->GetInt(keys::RATE_GAME) == 1;
}

}  // namespace game
