#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The CRC-32 of PNG chunks and zlib (polynomial 0xEDB88320). Pass the result of an earlier call as
// `crc` to continue over more bytes.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace engine
