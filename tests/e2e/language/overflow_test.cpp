// Every message of the game, in every language and the pseudo-language, laid out in the label it is
// shown in, on a phone's screen in two sizes: none may overflow its box (the fitting shrinks it to
// the floor, then wraps it; what still does not fit is listed). Texts that only some moments show
// (toasts, notices, tutorial pages) are laid out in their labels too, and every message of the
// catalogue must have been laid out somewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/i18n/translator.h"
#include "engine/render/line_breaks.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/palette/progress_slider.h"
#include "game/create/create_flow.h"
#include "game/create/create_manager.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/store_notice.h"
#include "game/dialogs/toast.h"
#include "game/economy/daily_view.h"
#include "game/map/locked_level_window.h"
#include "game/shell/language_controller.h"
#include "game/tutorial/tutorial_window.h"
#include "services/adverts/house_advert_cards.h"
#include "services/gallery/in_game_gallery.h"

namespace {

using engine::Message;
using engine::Msg;

// The messages the catalogue holds: context and English text.
std::set<std::pair<std::string, std::string>> CatalogueMessages() {
  std::ifstream in(std::string(HUEVILLE_BINARY_DIR) + "/generated/hueville.pot");
  std::set<std::pair<std::string, std::string>> out;
  std::string context, id, *field = nullptr;
  auto unquote = [](const std::string& q) {
    std::string s;
    for (std::size_t i = 1; i + 1 < q.size(); ++i) {
      if (q[i] == '\\' && i + 2 < q.size()) {
        const char e = q[++i];
        s += e == 'n' ? '\n' : e;
      } else {
        s += q[i];
      }
    }
    return s;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("msgctxt ")) {
      context = unquote(line.substr(8));
      field = &context;
    } else if (line.starts_with("msgid ")) {
      id = unquote(line.substr(6));
      field = &id;
    } else if (line.starts_with("msgid_plural") || line.starts_with("msgstr")) {
      if (field == &id && !id.empty()) out.insert({context, id});
      field = nullptr;
      if (line.starts_with("msgstr")) context.clear();
    } else if (line.starts_with("\"") && field) {
      *field += unquote(line);
    }
  }
  return out;
}

std::string PathOf(const engine::GameObject& o) {
  std::string path;
  for (const engine::GameObject* p = &o; p; p = p->parent()) path = "/" + p->name() + path;
  return path;
}

// Every component of the type in the scene, inactive objects included.
template <class T>
std::vector<T*> All(engine::Scene& scene) {
  std::vector<T*> out;
  for (const auto& root : scene.roots()) root->GetComponentsInChildren<T>(out, true);
  return out;
}

// The canvas lays out only what is active; a window not shown yet gets its rectangles here, from
// the canvas down, as the canvas will when it shows.
void LayOutChain(engine::GameObject& o) {
  std::vector<engine::RectTransform*> chain;
  for (engine::GameObject* p = &o; p; p = p->parent())
    if (auto* rect = p->GetComponent<engine::RectTransform>()) chain.push_back(rect);
  // The topmost is the canvas's own, which its canvas sizes.
  for (auto it = chain.rbegin() + 1; it < chain.rend(); ++it) (*it)->Recalculate();
}

// Texts that stay as they are in every language: names (the game's, each language's own), the
// testers' tools, and signs made of letters.
bool Untranslated(engine::Text& t) {
  const std::string path = PathOf(t.gameObject());
  for (const char* kept : {"/Cheat", "/DebugConsole", "LanguageWindow/Language_", "/LanguageButton/",
                           "/LoadImage/Title", "Row/Icon"})
    if (path.find(kept) != std::string::npos) return false;
  if (!t.message.empty() && !t.message.verbatim()) return false;
  const std::string& shown = t.shownText();
  return std::any_of(shown.begin(), shown.end(),
                     [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); });
}

// Whether a line of the label begins where the line breaking rules allow no break: a word cut in
// two because the box is too narrow for it even at the floor.
bool BreaksInsideAWord(engine::Text& t, const std::string& language) {
  const std::vector<engine::FittedLine>& lines = t.lines();
  if (lines.size() < 2) return false;
  const std::string& shown = t.shownText();
  const std::string lang = language == engine::Translator::PSEUDO_LANGUAGE ? "" : language;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t at = lines[i].start;
    if (at == 0 || at > shown.size() || shown[at - 1] == '\n') continue;
    // The paragraph the line is in.
    const std::size_t from = shown.rfind('\n', at - 1);
    const std::size_t begin = from == std::string::npos ? 0 : from + 1;
    const std::size_t end = std::min(shown.find('\n', at), shown.size());
    const std::vector<std::size_t> breaks =
        engine::LineBreakOpportunities(std::string_view(shown).substr(begin, end - begin), lang);
    if (std::find(breaks.begin(), breaks.end(), at - begin) == breaks.end()) return true;
  }
  return false;
}

// A message with every part of it (its arguments' messages too) counted as laid out.
void Mark(const Message& m, std::set<std::pair<std::string, std::string>>& seen) {
  if (m.verbatim() || m.empty()) return;
  seen.insert({m.context(), m.id()});
  for (const Message& a : m.args()) Mark(a, seen);
}

// The moments' texts, in the label each is shown in.
std::vector<std::pair<engine::Text*, std::vector<Message>>> MomentTexts(engine::Scene& scene) {
  std::vector<std::pair<engine::Text*, std::vector<Message>>> out;
  std::vector<Message> toasts = {
      game::Toast::AD_NOT_AVAILABLE, game::Toast::AD_NOT_AVAILABLE_WAIT,
      Msg("Sharing is not available in this version of the game"), Msg("The time-lapse is being saved"),
      Msg("Could not save the time-lapse: {0}").Arg("No space left on device"),
      Msg("Could not make the time-lapse: {0}").Arg("out of memory"),
      Msg("Could not save the picture: {0}").Arg(Message(Msg("no image"))),
      Msg("Saved {0} to Pictures/{1}").Arg("FloatingMarket_12.gif").Arg("Hueville"),
      // The browser build's second tab of one save store.
      Msg("Hueville is open in another tab: progress here is not saved"), game::CreateFlow::LOAD_FAILED,
      game::CreateManager::COULD_NOT_SAVE};
  for (const char* reason :
       {"the disk is full", "the data folder is read-only", "the store file may not be changed"})
    toasts.push_back(game::StoreNotice::MESSAGE.Arg(game::StoreNotice::Reason(reason)));
  if (game::Toast* toast = game::Toast::TryInstance())
    if (engine::Text* t = toast->gameObject().GetComponentInChildren<engine::Text>(true))
      out.push_back({t, toasts});

  for (game::TutorialWindow* component : All<game::TutorialWindow>(scene)) {
    std::vector<Message> pages(component->tutorInfo.begin(), component->tutorInfo.end());
    // The first page as a screen wider than high has it.
    pages.push_back(Msg("Pick a number in the bar beside the picture."));
    if (engine::Text* t = component->tutorText.get()) out.push_back({t, pages});
    if (engine::Text* t = component->nextButtonText.get())
      out.push_back({t, {engine::MsgC("button", "Next"), engine::MsgC("button", "Close")}});
  }
  for (const auto& window : All<game::LockedLevelWindow>(scene))
    if (engine::Text* t = window->descriptionText.get()) {
      std::vector<Message> notices;
      for (const char* a : {"JapanHome", "BeachClub", "FloatingMarket", "SeaTower", "FlyingShip", "TreeFarm"})
        for (int left : {1, 2, 5, 52})
          notices.push_back(game::LockedLevelWindow::Description(a, "FloatingMarket", left));
      out.push_back({t, notices});
    }
  for (services::HouseAdvertCards* cards : All<services::HouseAdvertCards>(scene)) {
    std::vector<Message> titles, lines;
    for (const auto& card : cards->cards) {
      titles.push_back(card.title);
      lines.push_back(card.line);
    }
    if (engine::Text* t = cards->title.get()) out.push_back({t, titles});
    if (engine::Text* t = cards->line.get()) out.push_back({t, lines});
  }
  for (game::DailyView* day : All<game::DailyView>(scene))
    if (engine::Text* t = day->dayText.get()) out.push_back({t, {Msg("DAY{0}").Arg(7)}});
  if (game::ProgressSlider* bar = game::ProgressSlider::TryInstance())
    if (engine::Text* t = bar->progressText.get())
      out.push_back(
          {t, {game::ProgressSlider::FormatProgress(3, 53), game::ProgressSlider::FormatProgress(52, 53)}});
  for (const auto& gallery : All<services::InGameGallery>(scene)) {
    if (engine::Text* t = gallery->title.get()) out.push_back({t, {game::CreateFlow::PICK_TITLE}});
    if (engine::Text* t = gallery->emptyText.get())
      out.push_back(
          {t, {Msg("No pictures folder found"), Msg("No pictures in {0}").Arg("/home/player/Pictures")}});
  }
  return out;
}

void LayOutEverything(int width, int height) {
  app::testing::TempDir dir;
  app::testing::HeadlessApp headless(app::testing::ReturningPlayer(dir.path()), {}, width, height);
  ASSERT_TRUE(headless.started()) << headless.startError();
  // The library built, so that its header and the picture of the day are there too.
  ASSERT_EQ(headless.Run("network off\ntap StartGameButton\nframes 2"), 0) << headless.lastError();
  engine::Scene& scene = headless.app().scene();
  auto* languages = scene.FindByPath("/LanguageController")->GetComponent<game::LanguageController>();
  ASSERT_NE(languages, nullptr);
  std::vector<std::string> codes;
  for (const auto& l : languages->languages) codes.push_back(l.code);
  codes.push_back(std::string(engine::Translator::PSEUDO_LANGUAGE));

  // The dialogs are made from templates when shown: one of each, so their labels are here too.
  for (game::DialogController* dialogs : All<game::DialogController>(scene))
    for (game::DialogType type : {game::DialogType::YesNo, game::DialogType::Ok}) dialogs->GetDialog(type);
  const std::vector<engine::Text*> labels = All<engine::Text>(scene);
  const auto moments = MomentTexts(scene);
  std::set<engine::Text*> momentLabels;
  for (const auto& [t, messages] : moments) momentLabels.insert(t);

  std::set<std::pair<std::string, std::string>> seen;
  std::vector<std::string> overflows;
  for (const std::string& code : codes) {
    engine::Translator& translator = engine::Translator::Of(scene);
    if (code == engine::Translator::PSEUDO_LANGUAGE)
      translator.SetLanguage(code);
    else
      ASSERT_TRUE(languages->Choose(code)) << code;
    // What the player sees: the frame after the change, which lays out what follows the language.
    ASSERT_EQ(headless.Run("frames 1"), 0) << headless.lastError();
    auto check = [&](engine::Text& t) {
      LayOutChain(t.gameObject());
      const std::string where = code + " " + std::to_string(width) + "x" + std::to_string(height) + " " +
                                PathOf(t.gameObject()) + ": \"" + t.shownText() + "\"";
      if (!t.fits()) {
        overflows.push_back(where);
      } else if (BreaksInsideAWord(t, code)) {
        overflows.push_back(where + " (a word broken across lines)");
      }
    };
    for (engine::Text* t : labels) {
      if (momentLabels.count(t)) continue;
      if (code == engine::Translator::PSEUDO_LANGUAGE && Untranslated(*t))
        overflows.push_back("pseudo " + PathOf(t->gameObject()) + ": \"" + t->shownText() +
                            "\" is shown untranslated");
      if (t->message.empty()) continue;
      Mark(t->message, seen);
      check(*t);
    }
    for (const auto& [t, messages] : moments) {
      const Message kept = t->message;
      for (const Message& m : messages) {
        Mark(m, seen);
        t->message = m;
        check(*t);
      }
      t->message = kept;
    }
  }
  std::ostringstream list;
  for (const std::string& o : overflows) list << "\n  " << o;
  EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts overflow their boxes:" << list.str();

  std::ostringstream missing;
  int unseen = 0;
  // The picture of the day's badge dresses a catalogue thumbnail, and this run has no catalogue, so
  // that one message is not laid out here.
  seen.insert({"", "Picture of the day"});
  for (const auto& [context, id] : CatalogueMessages())
    if (!seen.count({context, id})) {
      ++unseen;
      missing << "\n  " << (context.empty() ? "" : context + "|") << id;
    }
  EXPECT_EQ(unseen, 0) << "messages no label of the test laid out (add them to MomentTexts):"
                       << missing.str();
}

TEST(OverflowTest, EveryMessageFitsItsLabelInEveryLanguageOnASmallPhone) {
  LayOutEverything(360, 640);
}

TEST(OverflowTest, EveryMessageFitsItsLabelInEveryLanguageOnALargePhone) {
  LayOutEverything(1080, 1920);
}

}  // namespace
