/*
 * Keeps one attribution instance for the current key, checks the key's form when the instance is
 * made, and logs connects without the key.
 */
#include "services/attribution/attribution_sdk.h"

#include <algorithm>

#include "engine/core/log.h"

namespace services {

void AttributionInstance::Connect() {
  ++connectCount_;
  engine::Log::Info("Attribution: connect " + std::to_string(connectCount_) +
                    (keyValid_ ? " (SDK key set)" : " (no valid SDK key: the install is not attributed)"));
}

void AttributionInstance::SetAppStoreType(AppStoreType type) {
  storeType_ = type;
}

bool AttributionSdk::IsWellFormedKey(std::string_view key) {
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

AttributionInstance& AttributionSdk::GetInstance(std::string_view key) {
  // The null test makes the first call create an instance even for an empty key, which equals the
  // initial key_. A changed key destroys the old instance, so references to it end here.
  if (!instance_ || key != key_) {
    key_ = key;
    bool valid = IsWellFormedKey(key);
    if (!valid)
      engine::Log::Warning("Attribution: the SDK key setting is missing or not 32 upper-case letters");
    instance_ = std::make_unique<AttributionInstance>(valid);
  }
  return *instance_;
}

}  // namespace services
