// The settings reader: any bytes give settings or a one-line error, never a crash, and the
// redaction and dumps of what is accepted finish.
#include <cstdint>
#include <string>

#include "app/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto settings = app::Settings::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (settings) (void)settings->Redacted().dump();
  return 0;
}
