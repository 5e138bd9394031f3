/*
 * Writes small journals of tile indices to a temporary folder, damages or reopens them, and checks
 * what a fresh read returns. A journal is bound to a picture name and tile count, and is appended
 * to in blocks that survive or are lost as a whole. The last test covers the in-memory completion
 * of a partial paint order.
 */
#include "game/board/journal/tile_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/board/journal/paint_order.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Entries = std::vector<std::uint32_t>;

class TileLogTest : public testing::Test {
 protected:
  std::string path() const { return dir_ / "A_1.journal"; }
  void Write(std::initializer_list<Entries> blocks) {
    // Passing false starts the file over, so a repeated call leaves only its own blocks; true
    // keeps what is there.
    TileLog log;
    ASSERT_TRUE(log.Open(path(), "A_1", 100, false));
    for (const Entries& b : blocks) ASSERT_TRUE(log.Append(b.data(), b.size()));
  }
  TileLog::Contents Read() { return TileLog::Read(path(), "A_1", 100); }
  test_support::TempFolder dir_;
};

TEST_F(TileLogTest, BlocksReadBackInOrderAndReopeningAppends) {
  Write({{3, 1}, {7}});
  EXPECT_EQ(Read().entries, (Entries{3, 1, 7}));
  EXPECT_EQ(Read().status, TileLog::ReadStatus::Ok);
  TileLog log;
  ASSERT_TRUE(log.Open(path(), "A_1", 100, true));
  const Entries more{9};
  ASSERT_TRUE(log.Append(more.data(), more.size()));
  // Read while the log is still open: an append is visible to readers at once.
  EXPECT_EQ(Read().entries, (Entries{3, 1, 7, 9}));
  ASSERT_TRUE(log.Truncate());
  EXPECT_TRUE(Read().entries.empty());
  EXPECT_TRUE(Read().exists);
}

TEST_F(TileLogTest, EveryCutOfTheLastBlockLosesOnlyThatBlockAndTheNextAppendFollowsTheWholeOnes) {
  Write({{3, 1}, {7, 8}});
  const auto full = std::filesystem::file_size(path());
  // Any cut inside the second block (8 bytes of head, 8 of entries), and a flipped byte in it.
  for (std::uintmax_t cut = 1; cut <= 16; ++cut) {
    SCOPED_TRACE(cut);
    Write({{3, 1}, {7, 8}});
    std::filesystem::resize_file(path(), full - cut);
    EXPECT_EQ(Read().entries, (Entries{3, 1}));
    // Cutting all 16 bytes ends the file exactly after the first block, which can't be told from a
    // shorter journal.
    EXPECT_EQ(Read().status, cut == 16 ? TileLog::ReadStatus::Ok : TileLog::ReadStatus::DamagedTail);
    TileLog log;
    ASSERT_TRUE(log.Open(path(), "A_1", 100, true));
    const Entries next{5};
    // The torn remains must go before this append, or 5 would sit behind them unread.
    ASSERT_TRUE(log.Append(next.data(), next.size()));
    EXPECT_EQ(Read().entries, (Entries{3, 1, 5}));
    EXPECT_EQ(Read().status, TileLog::ReadStatus::Ok);
  }
  Write({{3, 1}, {7, 8}});
  {
    std::fstream f(path(), std::ios::in | std::ios::out | std::ios::binary);
    // The length stays right here, so only the block's content can reveal the damage.
    f.seekp(static_cast<std::streamoff>(full - 2));
    f.put('\x7f');
  }
  EXPECT_EQ(Read().entries, (Entries{3, 1}));
  EXPECT_EQ(Read().status, TileLog::ReadStatus::DamagedTail);
}

TEST_F(TileLogTest, AnotherPictureOrTileCountReadsNothing) {
  Write({{3}});
  EXPECT_EQ(TileLog::Read(path(), "A_2", 100).status, TileLog::ReadStatus::OtherPicture);
  EXPECT_EQ(TileLog::Read(path(), "A_1", 99).status, TileLog::ReadStatus::OtherPicture);
  EXPECT_TRUE(TileLog::Read(path(), "A_1", 99).entries.empty());
  EXPECT_FALSE(TileLog::Read(dir_ / "none", "A_1", 100).exists);
}

TEST(PaintOrder, KeptOrderFirstThenTheRestByNumberThenByIndex) {
  // Tile numbers by index: 2 1 2 1 3.
  const std::vector<int> numbers{2, 1, 2, 1, 3};
  // The repeated 4 and the 9, beyond the five tiles, are dropped; number 1 then adds 1 and 3,
  // number 2 adds 2.
  EXPECT_EQ(paint_order::Complete({4, 4, 0, 9}, numbers), (Entries{4, 0, 1, 3, 2}));
  EXPECT_EQ(paint_order::Complete({}, numbers), (Entries{1, 3, 0, 2, 4}));
}

}  // namespace
}  // namespace game
