#include "engine/files/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "support/temp_folder.h"

namespace engine {
namespace {

using test_support::TempFolder;

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Counts names that begin with a dot, the base name and the temporary suffix, such as
// .data.bin.tmp- and whatever follows. Searching backwards from position 0 can match only at the
// start, which makes it a prefix test.
int CountTemporaries(const TempFolder& folder, const std::string& base) {
  auto names = folder.List();
  return static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string& n) {
    return n.rfind("." + base + ".tmp-", 0) == 0;
  }));
}

TEST(AtomicFileTest, WritesReplacesAndReadsBack) {
  TempFolder folder;
  std::string path = folder.File("settings.json");
  auto first = WriteFileAtomic(path, std::string_view("{\"a\":1}"));
  ASSERT_TRUE(first) << first.error();
  auto second = WriteFileAtomic(path, std::string_view("{}"));
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(ReadFileBytes(path), Bytes("{}"));
  EXPECT_EQ(folder.List(), std::vector<std::string>{"settings.json"});

  // An empty file is a valid content too.
  auto empty = WriteFileAtomic(path, std::string_view());
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_EQ(ReadFileBytes(path), std::vector<std::uint8_t>{});
}

TEST(AtomicFileTest, FailuresLeaveTheOldFileAndNoTemporary) {
  TempFolder folder;
  auto missing = WriteFileAtomic(folder.File("missing/x.png"), std::string_view("x"));
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("missing"), std::string::npos) << missing.error();

  // A folder where the file should be: the rename fails after the temporary was written.
  std::filesystem::create_directory(folder.File("taken"));
  std::filesystem::create_directory(folder.File("taken/inner"));
  EXPECT_FALSE(WriteFileAtomic(folder.File("taken"), std::string_view("x")));
  EXPECT_EQ(CountTemporaries(folder, "taken"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("taken")));
}

// Fails the first `failures` file syncs, the way a disk reports a lost write-back.
class FlakySyncWriter : public AtomicFileWriter {
 public:
  explicit FlakySyncWriter(int failures) : failures_(failures) {}
  int syncCalls = 0;

 protected:
  // Counts failing calls too. Once the given number of failures is used up, calls go on to the
  // real sync. errno is set because that is where a failing sync leaves its reason.
  int SyncFile(int fd) override {
    ++syncCalls;
    if (failures_-- > 0) {
      errno = EIO;
      return -1;
    }
    return AtomicFileWriter::SyncFile(fd);
  }

 private:
  int failures_;
};

TEST(AtomicFileTest, AFailedSyncRewritesTheFileOnceNeverRetriesTheSync) {
  struct Case {
    int failures;
    bool written;
    int syncCalls;
  } const cases[] = {{0, true, 1}, {1, true, 2}, {2, false, 2}, {5, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failures);
    TempFolder folder;
    std::string path = folder.File("picture.png");
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("old")));
    FlakySyncWriter writer(c.failures);
    auto data = Bytes("new content");
    auto written = writer.Write(path, data);
    EXPECT_EQ(written.ok(), c.written);
    EXPECT_EQ(writer.syncCalls, c.syncCalls);
    EXPECT_EQ(ReadFileBytes(path), c.written ? data : Bytes("old"));
    EXPECT_EQ(c.written, written.error().empty()) << written.error();
    EXPECT_EQ(CountTemporaries(folder, "picture.png"), 0);
  }
}

// Content handed over in pieces, small and larger than the writer's buffer, lands whole; a
// producer that gives up leaves the old file, its reason and no temporary; a failed sync makes
// the producer give its content a second time.
TEST(AtomicFileTest, StreamedContentLandsWholeOrNotAtAll) {
  TempFolder folder;
  const std::string path = folder.File("dump.json");
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("old")));
  std::vector<std::uint8_t> expected;
  const std::vector<std::uint8_t> big(200 * 1024, 'x');
  auto produce = [&](const AtomicFileWriter::Sink& sink) -> Result<void> {
    for (int i = 0; i < 5000; ++i) {
      const std::string piece = "piece " + std::to_string(i) + "\n";
      if (!sink(std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size())) ||
          (i == 2500 && !sink(big)))
        return {};  // the writer reports the refused piece
    }
    return {};
  };
  (void)produce([&](std::span<const std::uint8_t> p) {
    expected.insert(expected.end(), p.begin(), p.end());
    return true;
  });

  FlakySyncWriter flaky(1);
  auto streamed = flaky.Write(path, produce);
  ASSERT_TRUE(streamed) << streamed.error();
  EXPECT_EQ(ReadFileBytes(path), expected);

  auto givesUp = [](const AtomicFileWriter::Sink& sink) -> Result<void> {
    sink(Bytes("half"));
    return Error("the scene went away");
  };
  auto gaveUp = WriteFileAtomic(path, givesUp);
  EXPECT_FALSE(gaveUp);
  EXPECT_EQ(gaveUp.error(), "the scene went away");
  EXPECT_EQ(ReadFileBytes(path), expected);
  EXPECT_EQ(CountTemporaries(folder, "dump.json"), 0);
}

// A write for readers only is renamed into place without a sync.
TEST(AtomicFileTest, AWriteForReadersNeverSyncs) {
  TempFolder folder;
  FlakySyncWriter writer(5);
  writer.durability = Durability::Readers;
  auto written = writer.Write(folder.File("shot.png"), Bytes("png"));
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(writer.syncCalls, 0);
  EXPECT_EQ(ReadFileBytes(folder.File("shot.png")), Bytes("png"));
  EXPECT_EQ(folder.List(), std::vector<std::string>{"shot.png"});
}

TEST(AtomicFileTest, ReadFileBytesRefusesMissingAndOversizedFiles) {
  TempFolder folder;
  EXPECT_FALSE(ReadFileBytes(folder.File("none")));
  EXPECT_FALSE(ReadFileBytes(folder.path()));  // a folder
  ASSERT_TRUE(WriteFileAtomic(folder.File("ten"), std::string_view("0123456789")));
  auto over = ReadFileBytes(folder.File("ten"), 9);
  EXPECT_FALSE(over);
  EXPECT_NE(over.error().find("limit"), std::string::npos) << over.error();
  EXPECT_EQ(ReadFileBytes(folder.File("ten"), 10), Bytes("0123456789"));
}

// A child rewrites a big file in a loop and is killed at random moments. Whatever the moment,
// the file holds one complete version, and at most the one temporary in flight is left.
TEST(AtomicFileTest, KilledWriterNeverLeavesAPartialFile) {
  TempFolder folder;
  const std::string path = folder.File("data.bin");
  const std::vector<std::uint8_t> versionA(3 << 20, 'a');
  const std::vector<std::uint8_t> versionB(5 << 20, 'b');
  ASSERT_TRUE(WriteFileAtomic(path, versionA));

  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMs(1, 60);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned i = 0;; ++i) (void)WriteFileAtomic(path, (i % 2) ? versionB : versionA);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto content = ReadFileBytes(path);
    ASSERT_TRUE(content);
    EXPECT_TRUE(*content == versionA || *content == versionB) << "size " << content->size();
    EXPECT_LE(CountTemporaries(folder, "data.bin"), 1);
    // The start-up clean-up removes the killed writer's leftover and nothing else.
    RemoveLeftoverTemporaries(folder.path());
    EXPECT_EQ(folder.List(), std::vector<std::string>{"data.bin"});
  }
}

TEST(AtomicFileTest, LeftoverCleanupRemovesOnlyWriterTemporaries) {
  TempFolder folder;
  // Only the first two fit: a leading dot and exactly six characters after .tmp-. The third lacks
  // the dot, and the fourth has seven characters at the end.
  for (const char* name : {".a.png.tmp-Ab12Cd", ".prefs.db.tmp-zzzzzz", "b.png.tmp-Ab12Cd", ".c.tmp-toolong",
                           "keep.png", ".hidden"})
    ASSERT_TRUE(WriteFileAtomic(folder.File(name), std::string_view("x")));
  // The name fits, but a folder is not a writer's temporary and has to stay, so the count is 2.
  std::filesystem::create_directory(folder.File(".d.tmp-Ab12Cd"));
  EXPECT_EQ(RemoveLeftoverTemporaries(folder.path()), 2);
  EXPECT_EQ(folder.List(), (std::vector<std::string>{".c.tmp-toolong", ".d.tmp-Ab12Cd", ".hidden",
                                                     "b.png.tmp-Ab12Cd", "keep.png"}));
}

}  // namespace
}  // namespace engine
