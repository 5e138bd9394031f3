/*
 * Parses a gettext .mo file held in memory into a map from message keys to translated forms, and
 * answers lookups from it. FromMo reads the header, then walks the tables of originals and
 * translations in step, with Reader checking offsets against the file's size. The lookups rebuild
 * the key that the file stores and return pointers to strings the catalogue owns, so callers must
 * not keep them longer than the catalogue.
 */
#include "engine/i18n/message_catalogue.h"

#include <optional>

namespace engine {

namespace {

// Word reads the lowest byte first until told otherwise, so the swapped value means that the file
// was written with the highest byte first.
constexpr std::uint32_t MAGIC = 0x950412de;
constexpr std::uint32_t MAGIC_SWAPPED = 0xde120495;

struct Reader {
  const std::vector<std::uint8_t>& bytes;
  bool swapped = false;

  std::optional<std::uint32_t> Word(std::size_t offset) const {
    // The offset is compared first so that the subtraction cannot wrap below zero.
    if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      // In a swapped file the last byte is the lowest: 00 00 00 05 reads as 5.
      const std::uint32_t b = bytes[offset + static_cast<std::size_t>(swapped ? 3 - i : i)];
      v |= b << (8 * i);
    }
    return v;
  }
  // The string of table entry `index` (a length and an offset, 8 bytes each entry).
  std::optional<std::string_view> String(std::uint32_t table, std::uint32_t index) const {
    const std::size_t entry = static_cast<std::size_t>(table) + static_cast<std::size_t>(index) * 8;
    auto length = Word(entry), offset = Word(entry + 4);
    if (!length || !offset) return std::nullopt;
    if (*offset > bytes.size() || bytes.size() - *offset < *length) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + *offset, *length);
  }
};

// Splits at NUL bytes: a plural message holds its forms one after another.
std::vector<std::string> Split(std::string_view text) {
  // Text without a NUL gives one part, even when it is empty, so the list has at least one entry
  // and Find may call front() on it.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nul = text.find('\0', start);
    parts.emplace_back(
        text.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
    if (nul == std::string_view::npos) break;
    start = nul + 1;
  }
  return parts;
}

}  // namespace

std::string MessageCatalogue::Key(std::string_view context, std::string_view id) {
  std::string key;
  key.reserve(context.size() + id.size() + 1);
  if (!context.empty()) {
    key.append(context);
    key.push_back('\4');
  }
  key.append(id);
  return key;
}

Result<MessageCatalogue> MessageCatalogue::FromMo(const std::vector<std::uint8_t>& bytes) {
  Reader reader{bytes};
  auto magic = reader.Word(0);
  if (!magic || (*magic != MAGIC && *magic != MAGIC_SWAPPED)) return Error("not a .mo file");
  // This must come before the other header words are read, as Word depends on it.
  reader.swapped = *magic == MAGIC_SWAPPED;
  auto revision = reader.Word(4), count = reader.Word(8), originals = reader.Word(12),
       translations = reader.Word(16);
  if (!revision || !count || !originals || !translations) return Error("the header is cut short");
  if ((*revision >> 16) > 1) return Error("an unknown .mo revision");
  // Each message needs an 8-byte entry in both tables, so a file of 160 bytes can hold 10 at most.
  // This bounds the loop before it starts.
  if (*count > bytes.size() / 16) return Error("more messages than the file can hold");

  MessageCatalogue catalogue;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto original = reader.String(*originals, i), translated = reader.String(*translations, i);
    if (!original || !translated) return Error("a message lies outside the file");
    if (original->empty()) {
      // The header: only its plural rule matters here.
      const std::size_t at = translated->find("Plural-Forms:");
      if (at != std::string_view::npos) {
        std::string_view line = translated->substr(at + 13);
        line = line.substr(0, line.find('\n'));
        // A rule that does not parse leaves the default one in place instead of failing the whole
        // file.
        if (auto rule = PluralRule::Parse(line)) catalogue.plural_ = std::move(*rule);
      }
      continue;
    }
    // The original's first part is the singular (with its context); a plural original adds "\0plural".
    const std::string_view singular = original->substr(0, original->find('\0'));
    std::vector<std::string> forms = Split(*translated);
    // A message is dropped only when all its forms are empty. One with some forms filled is kept,
    // which is why the lookups test the form they return.
    bool empty = true;
    for (const std::string& f : forms) empty = empty && f.empty();
    // emplace keeps the first entry when a key occurs twice.
    if (!empty) catalogue.messages_.emplace(std::string(singular), std::move(forms));
  }
  return catalogue;
}

const std::string* MessageCatalogue::Find(std::string_view context, std::string_view id) const {
  auto it = messages_.find(Key(context, id));
  if (it == messages_.end() || it->second.front().empty()) return nullptr;
  return &it->second.front();
}

const std::string* MessageCatalogue::FindPlural(std::string_view context, std::string_view id,
                                                unsigned long n) const {
  auto it = messages_.find(Key(context, id));
  if (it == messages_.end()) return nullptr;
  const auto form = static_cast<std::size_t>(plural_.FormFor(n));
  // The rule's form count and the number of forms stored for this message come from different
  // places in the file, so the index is checked here as well.
  if (form >= it->second.size() || it->second[form].empty()) return nullptr;
  return &it->second[form];
}

}  // namespace engine
