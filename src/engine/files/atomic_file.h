#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// How far a write has gone when it returns.
enum class Durability {
  // Synced to the disk: the new content survives a power loss. Everything the game keeps.
  Disk,
  // Renamed into place without a sync: readers see the old file or the new one, never a mix, but
  // a power loss may take the new one back. For what a run writes out for whoever reads it next
  // (screenshots, dumps), which a sync would only slow down.
  Readers,
};

// Replaces a file so that readers (and the next start after a crash or power loss) see either the
// old content or the new one, never a mix: a temporary file in the same folder is written and
// synced, renamed over the target, and the folder is synced so the rename itself is durable.
class AtomicFileWriter {
 public:
  // Takes the next piece of the content; false when it could not be written (the producer stops).
  using Sink = std::function<bool(std::span<const std::uint8_t>)>;
  // Hands the whole content to the sink, piece by piece, so it never has to be held whole. It may
  // be called a second time (see SyncFile) and must then give the same content again. Fails with
  // its reason when it gives up.
  using Producer = std::function<Result<void>(const Sink& sink)>;

  virtual ~AtomicFileWriter() = default;

  Durability durability = Durability::Disk;

  // Fails with the reason when the file could not be replaced; the old file is then untouched and
  // no temporary file is left behind.
  Result<void> Write(const std::string& path, std::span<const std::uint8_t> bytes);
  Result<void> Write(const std::string& path, const Producer& produce);

 protected:
  // A failed fsync may have dropped the dirty pages, so a second fsync could report success for
  // data that never reached the disk. The writer therefore rewrites the whole temporary file
  // once instead of retrying. Tests override this to inject such failures.
  virtual int SyncFile(int fd);
  virtual int SyncFolder(int fd);

 private:
  Result<void> WriteTemporary(const std::string& folder, const std::string& base, const Producer& produce,
                              std::string& tempPath);
};

Result<void> WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                             Durability durability = Durability::Disk);
Result<void> WriteFileAtomic(const std::string& path, std::string_view text,
                             Durability durability = Durability::Disk);
Result<void> WriteFileAtomic(const std::string& path, const AtomicFileWriter::Producer& produce,
                             Durability durability = Durability::Disk);

// Removes the temporary files that writers killed mid-write left in `folder` (hidden files named
// ".<target>.tmp-XXXXXX"). Call it at start-up, before anything writes there. Returns the count.
int RemoveLeftoverTemporaries(const std::string& folder);

// The whole file, or why it cannot be read.
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);
// The same, refusing files larger than `maxBytes` before reading them.
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes);

}  // namespace engine
