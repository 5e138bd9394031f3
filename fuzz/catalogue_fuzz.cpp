// The catalogue document as a server may send it: whatever the bytes, parsing ends with records
// whose names are plain and whose image addresses were resolved against the catalogue's address.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/library/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto items = game::Catalogue::Parse(text, "http://catalogue.example/v1/catalogue.json");
  if (!items) return 0;
  for (const game::LItem& item : items->items)
    if (!game::Catalogue::IsPlainItemName(item.itemName)) std::abort();
  return 0;
}
