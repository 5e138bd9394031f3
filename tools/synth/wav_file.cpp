/*
 * Encodes float samples as a WAV file, a 44-byte header followed by the data, under a temporary
 * name that replaces the target only after the writing succeeded. Integers go out low byte first,
 * whatever the host's byte order.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace synth {

namespace {

void Put16(std::ofstream& out, std::uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
  char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
               static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
  out.write(b, 4);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 3 samples give 6 data bytes, 42 here and a
    // 50-byte file.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
      // Clamping comes first so the rounded value fits 16 bits; -1 becomes -32767.
      auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      Put16(out, static_cast<std::uint16_t>(v));
    }
    out.flush();
    // Stream errors stick, so one check after the flush covers the earlier writes.
    if (!out) {
      std::fprintf(stderr, "synth: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::fprintf(stderr, "synth: cannot rename %s: %s\n", temp.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace synth
