#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace services {

enum class AppStoreType { GooglePlay };

// One attribution SDK instance, for one SDK key. On this machine a connect only logs its line.
class AttributionInstance {
 public:
  explicit AttributionInstance(bool keyValid) : keyValid_(keyValid) {}

  void Connect();
  void SetAppStoreType(AppStoreType type);

  int connectCount() const { return connectCount_; }
  AppStoreType storeType() const { return storeType_; }
  bool keyValid() const { return keyValid_; }

 private:
  int connectCount_ = 0;
  AppStoreType storeType_ = AppStoreType::GooglePlay;
  bool keyValid_ = false;
};

// The install-attribution SDK. The key is never logged; only whether it has the expected form.
class AttributionSdk {
 public:
  // The same instance for the same key; a new key replaces it.
  AttributionInstance& GetInstance(std::string_view key);

  // 32 upper-case Latin letters.
  static bool IsWellFormedKey(std::string_view key);

 private:
  std::string key_;
  std::unique_ptr<AttributionInstance> instance_;
};

}  // namespace services
