#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// Replaces a file so that readers (and the next start after a crash or power loss) see either the
// old content or the new one, never a mix: a temporary file in the same folder is written and
// synced, renamed over the target, and the folder is synced so the rename itself is durable.
class AtomicFileWriter {
 public:
  virtual ~AtomicFileWriter() = default;

  // Fails with the reason when the file could not be replaced; the old file is then untouched and
  // no temporary file is left behind.
  Result<void> Write(const std::string& path, std::span<const std::uint8_t> bytes);

 protected:
  // A failed fsync may have dropped the dirty pages, so a second fsync could report success for
  // data that never reached the disk. The writer therefore rewrites the whole temporary file
  // once instead of retrying. Tests override this to inject such failures.
  virtual int SyncFile(int fd);
  virtual int SyncFolder(int fd);

 private:
  Result<void> WriteTemporary(const std::string& folder, const std::string& base,
                              std::span<const std::uint8_t> bytes, std::string& tempPath);
};

Result<void> WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
Result<void> WriteFileAtomic(const std::string& path, std::string_view text);

// Removes the temporary files that writers killed mid-write left in `folder` (hidden files named
// ".<target>.tmp-XXXXXX"). Call it at start-up, before anything writes there. Returns the count.
int RemoveLeftoverTemporaries(const std::string& folder);

// The whole file, or why it cannot be read.
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);
// The same, refusing files larger than `maxBytes` before reading them.
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes);

}  // namespace engine
