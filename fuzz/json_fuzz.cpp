// The JSON reader every outside document goes through (catalogue answers, content files), and
// the start-up report's "reportId" read from what it accepts.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/files/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  (void)json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (json->is_object())
    if (auto id = json->find("reportId"); id != json->end() && id->is_string())
      (void)id->get_ref<const std::string&>();
  return 0;
}
