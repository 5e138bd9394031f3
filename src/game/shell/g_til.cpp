#include "game/shell/g_til.h"

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/web/web_client.h"
#include "game/core/platform.h"
#include "game/core/pref_keys.h"
#include "game/shell/picture_limits.h"

namespace game {

void GTil::Init(engine::Component* behaviour, const std::string& url) {
  if (!behaviour || url.empty()) return;
  behaviour->StartTask(PushInfo(url));
}

engine::Task GTil::PushInfo(std::string url) {
  engine::Scene* scene = Platform::scene();
  auto* web = scene ? scene->GetService<engine::WebClient>() : nullptr;
  if (!web) co_return;
  engine::WebRequestOptions options = picture_limits::DocumentDownload();
  options.maxBodyBytes = MAX_ANSWER_BYTES;
  // No headers of the game's own: the report carries nothing about the player.
  auto request = web->Get(url, {}, options);
  co_await request;
  if (!request->succeeded() || request->bytes().empty()) co_return;
  const std::string text = request->text();
  auto answer = nlohmann::json::parse(text, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) co_return;
  auto id = answer.find("reportId");
  if (id == answer.end() || !id->is_string()) co_return;
  // Kept without a save of its own, as the design has it; the next save takes it along.
  if (engine::Prefs* prefs = Platform::prefs()) prefs->SetString(keys::REPORT_ID, id->get<std::string>());
}

}  // namespace game
