/*
 * Implements SDL's stream callbacks over a vector that grows as it is written. Each stream keeps a
 * VectorStream in the SDL_RWops user data, with the borrowed vector and a cursor the callbacks
 * share. Closing frees that state and the SDL_RWops but leaves the vector alone.
 */
#include "engine/image/vector_writer.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

struct VectorStream {
  std::vector<std::uint8_t>* out;
  std::size_t position = 0;
};

VectorStream& StreamOf(SDL_RWops* rw) {
  return *static_cast<VectorStream*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL VectorSize(SDL_RWops* rw) {
  return static_cast<Sint64>(StreamOf(rw).out->size());
}

// Seeking past the end is allowed: at size 10, a seek to 14 and a 2-byte write give size 16, with
// bytes 10 to 13 zero. A negative target fails and leaves the position unchanged.
Sint64 SDLCALL VectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  VectorStream& s = StreamOf(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(s.position);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(s.out->size());
  Sint64 target = base + offset;
  if (target < 0) return SDL_SetError("seek before the start of the stream");
  s.position = static_cast<std::size_t>(target);
  return target;
}

size_t SDLCALL VectorRead(SDL_RWops* rw, void* ptr, size_t size, size_t count) {
  VectorStream& s = StreamOf(rw);
  if (size == 0 || s.position >= s.out->size()) return 0;
  // Whole items only: with 6 bytes left and items of 4, one is read.
  std::size_t n = std::min(count, (s.out->size() - s.position) / size);
  std::memcpy(ptr, s.out->data() + s.position, n * size);
  s.position += n * size;
  return n;
}

size_t SDLCALL VectorWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t count) {
  VectorStream& s = StreamOf(rw);
  std::size_t bytes = size * count;
  // Growing may move the buffer, so data() is fetched afterwards. Writes inside the existing size
  // overwrite in place.
  if (s.position + bytes > s.out->size()) s.out->resize(s.position + bytes);
  std::memcpy(s.out->data() + s.position, ptr, bytes);
  s.position += bytes;
  return count;
}

int SDLCALL VectorClose(SDL_RWops* rw) {
  std::unique_ptr<VectorStream> owned(static_cast<VectorStream*>(rw->hidden.unknown.data1));
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SdlRwOpsPtr MakeVectorWriter(std::vector<std::uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  auto stream = std::make_unique<VectorStream>();
  stream->out = &out;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = VectorSize;
  rw->seek = VectorSeek;
  rw->read = VectorRead;
  rw->write = VectorWrite;
  rw->close = VectorClose;
  // Ownership passes to the SDL_RWops here; VectorClose takes it back and deletes it.
  rw->hidden.unknown.data1 = stream.release();
  return SdlRwOpsPtr(rw);
}

}  // namespace engine
