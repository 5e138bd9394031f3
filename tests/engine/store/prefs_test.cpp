/*
 * Exercises a preference store backed by one SQLite file, covering typed values, saving, and what
 * remains after a crash, a failed write or damage. Tests set values through one Prefs, call Save,
 * then open the same path again, because memory alone would answer even if nothing had reached the
 * disk. Crash tests do the writing in a forked child and judge the file from the parent. Direct
 * SQLite connections check the file independently of Prefs or plant content that Prefs would not
 * write. Captured log lines show how problems are reported.
 */
#include "engine/store/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"
#include "support/small_file_system.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using test_support::TempFolder;

class PrefsTest : public ::testing::Test {
 protected:
  std::unique_ptr<Prefs> Reopen() { return Prefs::Open(path); }

  // Tests that expect the file to stay in place assert that this list is empty, since a store
  // judged damaged is renamed with this marker.
  std::vector<std::string> DamagedFiles() const {
    std::vector<std::string> found;
    for (const auto& name : folder.List())
      if (name.find(".damaged-") != std::string::npos) found.push_back(name);
    return found;
  }

  TempFolder folder;
  // Must stay declared after `folder`: members are initialised in declaration order, and this
  // initialiser calls into it.
  std::string path = folder.File("prefs.db");
};

// Runs `body` in a child process that ends with _exit, so nothing of the child (no destructor,
// no pending write) reaches the file except what the store itself wrote.
template <typename Body>
pid_t Spawn(Body body) {
  pid_t child = fork();
  if (child == 0) {
    body();
    // A body that returns gives exit status 0, so a test can tell a finished child from one that
    // was killed or left with its own code.
    _exit(0);
  }
  return child;
}

// Returns the raw wait status, not an exit code: read it with WIFSIGNALED or WEXITSTATUS. Zero
// means a normal exit with code 0.
int WaitFor(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// The first answer of a PRAGMA, asked through a separate connection. It opens for writing, as
// the game does: a read-only connection cannot recover a WAL whose shared-memory file the killed
// writer never created, and would report that instead of the file's state.
std::string Pragma(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // Stays the answer when the statement fails to prepare or yields no row too, so a caller
  // comparing with "ok" or "wal" fails instead of reading nothing.
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    // The text belongs to the statement, so it is copied into `result` before the finalize below
    // frees it.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  // Runs after a failed open as well, because SQLite can hand back a handle even then; closing a
  // null one does nothing.
  sqlite3_close(db);
  return result;
}

std::string IntegrityCheck(const std::string& path) {
  return Pragma(path, "PRAGMA integrity_check");
}

TEST_F(PrefsTest, TypedValuesReadBackFromMemoryAndAfterReopening) {
  // The explicit length keeps the zero byte and the "b" after it; built from the literal alone,
  // the string would end at "a".
  const std::string withNul("a\0b", 3);
  struct Case {
    const char* key;
    enum { Int, Float, String } type;
    int i;
    float f;
    std::string s;
  } const cases[] = {
      {"Gold", Case::Int, 40, 0, ""},
      {"min", Case::Int, INT_MIN, 0, ""},
      {"max", Case::Int, INT_MAX, 0, ""},
      {"ratio", Case::Float, 0, 0.1f, ""},
      {"tiny", Case::Float, 0, 1e-42f, ""},
      {"inf", Case::Float, 0, -INFINITY, ""},
      {"mywork_items", Case::String, 0, 0, "JapanHome_1|JapanHome_2"},
      {"empty", Case::String, 0, 0, ""},
      {"nul", Case::String, 0, 0, withNul},
      {"utf8 ключ 🎨", Case::String, 0, 0, "цвет"},
  };
  // Run twice, on the values still in memory and on those read from the file, so both paths must
  // give identical answers. The defaults -7, -7.5 and "d" match no stored value, so a getter that
  // wrongly answers for another type shows up.
  auto check = [&](const Prefs& prefs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_TRUE(prefs.HasKey(c.key));
      // A key holds one type: the other getters see their default.
      EXPECT_EQ(prefs.GetInt(c.key, -7), c.type == Case::Int ? c.i : -7);
      EXPECT_EQ(prefs.GetFloat(c.key, -7.5f), c.type == Case::Float ? c.f : -7.5f);
      EXPECT_EQ(prefs.GetString(c.key, "d"), c.type == Case::String ? c.s : "d");
    }
    EXPECT_FALSE(prefs.HasKey("absent"));
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetString("absent"), "");
  };
  {
    auto prefs = Reopen();
    for (const Case& c : cases) {
      if (c.type == Case::Int) prefs->SetInt(c.key, c.i);
      if (c.type == Case::Float) prefs->SetFloat(c.key, c.f);
      if (c.type == Case::String) prefs->SetString(c.key, c.s);
    }
    check(*prefs);
    ASSERT_TRUE(prefs->Save());
  }
  auto reopened = Reopen();
  check(*reopened);
  // WAL mode is recorded in the database file itself, which is why a separate connection can see
  // it.
  EXPECT_EQ(Pragma(path, "PRAGMA journal_mode"), "wal");

  // NaN has no equal; SQLite keeps it as NULL, which must still read back as a float.
  reopened->SetFloat("nan", NAN);
  ASSERT_TRUE(reopened->Save());
  // The default of 1 is what a missing or wrongly typed key would return, so only a stored float
  // NaN passes.
  EXPECT_TRUE(std::isnan(Reopen()->GetFloat("nan", 1)));
}

TEST_F(PrefsTest, ChangingTypeDeletingAndDeleteAllAreSavedToo) {
  {
    auto prefs = Reopen();
    prefs->SetString("item_status_JapanHome_1", "painting");
    prefs->SetInt("Gold", 40);
    prefs->SetInt("Bomb", 5);
    ASSERT_TRUE(prefs->Save());
    prefs->SetInt("item_status_JapanHome_1", 2);  // now an int
    prefs->DeleteKey("Bomb");
    prefs->DeleteKey("never-set");
    ASSERT_TRUE(prefs->Save());
  }
  {
    auto prefs = Reopen();
    // The string saved first must be gone from the file, not merely hidden behind the int saved
    // under the same key.
    EXPECT_EQ(prefs->GetString("item_status_JapanHome_1", "none"), "none");
    EXPECT_EQ(prefs->GetInt("item_status_JapanHome_1"), 2);
    EXPECT_FALSE(prefs->HasKey("Bomb"));
    EXPECT_EQ(prefs->GetInt("Gold"), 40);

    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("Gold"));
    prefs->SetInt("after", 1);  // a write after DeleteAll survives it
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Reopen();
  auto entries = prefs->Entries();
  // A single entry shows that DeleteAll also reached the rows saved by the earlier sessions, and
  // not just the keys this one had set.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "after");
}

TEST_F(PrefsTest, EntriesListEveryKeySortedWithTypeAndText) {
  auto prefs = Prefs::Open("");  // memory only
  prefs->SetString("b", "x|y");
  prefs->SetFloat("a", 0.1f);
  prefs->SetInt("c", -3);
  EXPECT_TRUE(prefs->Save());
  auto entries = prefs->Entries();
  ASSERT_EQ(entries.size(), 3u);
  // Joining the three fields checks them at once: key "a", type "float", value "0.1". The keys
  // were set in the order b, a, c, so the sequence here comes from sorting.
  EXPECT_EQ(entries[0].key + entries[0].type + entries[0].value, "afloat0.1");
  EXPECT_EQ(entries[1].key + entries[1].type + entries[1].value, "bstringx|y");
  EXPECT_EQ(entries[2].key + entries[2].type + entries[2].value, "cint-3");
}

TEST_F(PrefsTest, AValueSetButNotSavedIsGoneAfterACrash) {
  {
    auto prefs = Reopen();
    prefs->SetInt("Gold", 40);
    ASSERT_TRUE(prefs->Save());
  }
  // The child overwrites, adds and deletes without calling Save. The parent must therefore find
  // Gold at 40, neither 999 nor missing.
  pid_t child = Spawn([&] {
    auto prefs = Prefs::Open(path);
    prefs->SetInt("Gold", 999);
    prefs->SetString("unsaved", "lost");
    prefs->DeleteKey("Gold");
  });
  // Without a normal exit the child might have died before changing anything, and the checks below
  // would prove nothing.
  ASSERT_EQ(WaitFor(child), 0);
  auto prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("Gold"), 40);
  EXPECT_FALSE(prefs->HasKey("unsaved"));
}

TEST_F(PrefsTest, ASavedValueSurvivesKillRightAfterSave) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = Spawn([&] {
    close(fds[0]);
    auto prefs = Prefs::Open(path);
    prefs->SetInt("Gold", 1234);
    prefs->SetString("CurrentLevel", "BeachClub");
    char ok = prefs->Save() ? 1 : 0;
    (void)!write(fds[1], &ok, 1);
    // Keeps the child alive with its store open, so it can neither return nor clean up before the
    // kill arrives.
    for (;;) pause();
  });
  // The parent drops its own write end; otherwise the read below would block forever if the child
  // died before reporting.
  close(fds[1]);
  char ok = 0;
  // Blocks until the child's Save has returned, which puts the kill after the save and not during
  // it.
  ASSERT_EQ(read(fds[0], &ok, 1), 1);
  kill(child, SIGKILL);
  EXPECT_TRUE(WIFSIGNALED(WaitFor(child)));
  close(fds[0]);
  ASSERT_EQ(ok, 1);

  auto prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("Gold"), 1234);
  EXPECT_EQ(prefs->GetString("CurrentLevel"), "BeachClub");
}

// A child saves generation after generation of 50 keys and reports each finished save through a
// pipe; the parent kills it at random moments. Every time, the file is intact, all 50 keys hold
// one generation, and that generation is the last one reported or the one being saved.
TEST_F(PrefsTest, AKilledSaveNeverLeavesTheStoreHalfWritten) {
  constexpr int KEYS = 50;
  // The fixed seed repeats the same delays on each run, though where a kill lands within a save
  // still depends on the machine.
  std::mt19937 random(1223);
  std::uniform_int_distribution<int> delayMs(2, 40);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = Spawn([&] {
      close(fds[0]);
      auto prefs = Prefs::Open(path);
      // Continues from the generation the previous round left in the file; a new store has no k0,
      // so GetInt gives 0 and counting starts at 1.
      for (int gen = prefs->GetInt("k0") + 1;; ++gen) {
        for (int k = 0; k < KEYS; ++k) prefs->SetInt("k" + std::to_string(k), gen);
        // The length cycles from 0 to 6000 bytes (generation 9 gives 2 * 1000), so successive
        // saves differ in size as well as in values.
        prefs->SetString("padding", std::string(static_cast<std::size_t>(gen % 7) * 1000, 'p'));
        // A failed save ends the child with code 3, which the parent's WIFSIGNALED assertion
        // reports instead of taking it for a kill.
        if (!prefs->Save()) _exit(3);
        (void)!write(fds[1], &gen, sizeof gen);
      }
    });
    // With this copy closed, the child's death leaves no writer, so the draining loop below
    // reaches end of file instead of hanging.
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(child, SIGKILL);
    int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    // Reports already in the pipe outlive the child, so the loop ends on the last one written; -1
    // means no save was reported.
    int lastReported = -1, gen = 0;
    while (read(fds[0], &gen, sizeof gen) == sizeof gen) lastReported = gen;
    close(fds[0]);

    // On a busy machine the kill can land before the child has even created the file.
    if (!std::filesystem::exists(path)) {
      EXPECT_EQ(lastReported, -1);
      continue;
    }
    EXPECT_EQ(IntegrityCheck(path), "ok");
    auto prefs = Reopen();
    ASSERT_TRUE(DamagedFiles().empty());
    int stored = prefs->GetInt("k0", -1);
    for (int k = 1; k < KEYS; ++k)
      ASSERT_EQ(prefs->GetInt("k" + std::to_string(k), -1), stored) << "key " << k;
    // The kill can fall between a completed save and its report. If 17 was the last reported, the
    // file may hold 17 or 18: less means a finished save was lost, more is impossible.
    if (lastReported >= 0) {
      EXPECT_GE(stored, lastReported);
      EXPECT_LE(stored, lastReported + 1);
    }
  }
}

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // A real store cut in half, garbage, and some other program's database.
  std::vector<std::uint8_t> realStore;
  {
    TempFolder other;
    auto prefs = Prefs::Open(other.File("p.db"));
    for (int i = 0; i < 2000; ++i) prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
    prefs->Save();
    // The store is closed before its file is read, since in WAL mode recent rows can sit in the
    // companion file until the last connection closes.
    prefs.reset();
    realStore = *ReadFileBytes(other.File("p.db"));
  }
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  } const cases[] = {
      {"garbage",
       [](const std::string& p) {
         ASSERT_TRUE(WriteFileAtomic(
             p, std::string_view("this is not a database, only some bytes that fill a page...")));
         ASSERT_TRUE(WriteFileAtomic(p + "-wal", std::string_view("junk wal")));
       }},
      {"truncated",
       [&](const std::string& p) {
         // The first half still begins with a genuine SQLite header, so the damage lies in the
         // missing pages and not in the file's opening bytes.
         ASSERT_TRUE(
             WriteFileAtomic(p, std::span<const std::uint8_t>(realStore.data(), realStore.size() / 2)));
       }},
      {"foreign",
       [](const std::string& p) {
         // This file is a valid database with a table of the expected name but other columns, so a
         // structural check alone would accept it.
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (id INTEGER, blob BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder caseFolder;
    std::string p = caseFolder.File("prefs.db");
    c.damage(p);
    // Taken before the store is opened, as the reference for proving that the renamed file kept
    // its bytes.
    auto original = ReadFileBytes(p);
    ASSERT_TRUE(original) << original.error();

    std::vector<std::string> lines;
    auto guard = Log::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto prefs = Prefs::Open(p);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
    EXPECT_TRUE(prefs->Entries().empty());

    // The damaged bytes are kept under a new name, WAL companion included.
    std::string aside;
    // The companions share the prefix, so they are filtered out to leave the main file's new name.
    for (const auto& name : caseFolder.List())
      if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        aside = name;
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadFileBytes(caseFolder.File(aside)), *original);
    // Only this case plants a WAL file of its own. Its new name must be the main file's new name
    // plus "-wal", the pairing SQLite expects.
    if (std::string(c.name) == "garbage") {
      auto wal = ReadFileBytes(caseFolder.File(aside + "-wal"));
      EXPECT_EQ(wal, std::vector<std::uint8_t>({'j', 'u', 'n', 'k', ' ', 'w', 'a', 'l'}));
    }

    // The fresh store works.
    prefs->SetInt("Gold", 40);
    ASSERT_TRUE(prefs->Save());
    EXPECT_EQ(Prefs::Open(p)->GetInt("Gold"), 40);
  }
}

TEST_F(PrefsTest, AStoreThatCannotBeCreatedKeepsWorkingInMemoryAndSaysSaveFailed) {
  std::vector<std::string> lines;
  auto guard = Log::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  // SQLite creates a missing file but not a missing folder, so this open cannot succeed on disk.
  auto prefs = Prefs::Open(folder.File("no-such-folder/prefs.db"));
  EXPECT_EQ(lines.size(), 1u);
  prefs->SetInt("Gold", 41);
  EXPECT_EQ(prefs->GetInt("Gold"), 41);
  // Save has to report failure here even though the getter above works, or the caller would
  // believe the value was kept.
  EXPECT_FALSE(prefs->Save());
  EXPECT_TRUE(DamagedFiles().empty());
}

// What cannot be written is not damage: the file stays, its values are read, and saving resumes
// by itself once the disk takes writes again.
TEST_F(PrefsTest, AFullDiskOrReadOnlyFolderKeepsTheStoreReadsItAndSavesWhenWritesWork) {
  hueville_test::SmallFileSystem fs;
  if (!fs.available()) GTEST_SKIP() << "skipped: " << fs.why();
  struct Case {
    const char* name;
    const char* reason;
    std::function<void()> block, unblock;
  } const cases[] = {
      {"full disk", "the disk is full", [&] { fs.Fill(); }, [&] { fs.Free(); }},
      {"read-only folder", "the data folder is read-only", [&] { ASSERT_TRUE(fs.SetReadOnly(true)); },
       [&] { ASSERT_TRUE(fs.SetReadOnly(false)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first four letters give "full.db" and "read.db", so the two cases never share a file.
    const std::string p = fs.File(std::string(c.name).substr(0, 4) + ".db");
    {
      auto prefs = Prefs::Open(p);
      prefs->SetInt("Gold", 77);
      prefs->SetString("game_progress_A_1", std::string(3000, '1'));
      ASSERT_TRUE(prefs->Save());
    }
    c.block();
    std::vector<std::string> lines;
    // The listener lives only inside the lambda, so `lines` holds what was logged while opening
    // and not the later failed save.
    auto prefs = [&] {
      auto guard = Log::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
      return Prefs::Open(p);
    }();
    // A store that cannot be opened for writing says why in plain words, and not that a check failed.
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("integrity check"), std::string::npos) << line;
      // A case may open without this message; the reason is checked only when it appears.
      if (line.find("cannot open preference store") != std::string::npos) {
        EXPECT_NE(line.find(std::string("for writing: ") + c.reason), std::string::npos) << line;
      }
    }
    EXPECT_EQ(prefs->GetInt("Gold"), 77) << "the stored values are read";
    EXPECT_EQ(prefs->GetString("game_progress_A_1").size(), 3000u);
    prefs->SetInt("Gold", 78);
    EXPECT_FALSE(prefs->Save());
    EXPECT_EQ(prefs->unsavedReason(), c.reason);
    EXPECT_TRUE(std::filesystem::exists(p));
    for (const auto& e : std::filesystem::directory_iterator(fs.path()))
      EXPECT_EQ(e.path().string().find(".damaged-"), std::string::npos) << e.path();
    c.unblock();
    // Nothing is set again before this call, so the change to 78 must have stayed pending through
    // the failed save.
    EXPECT_TRUE(prefs->Save()) << "the next save point writes what the session changed";
    EXPECT_TRUE(prefs->unsavedReason().empty());
    prefs.reset();
    EXPECT_EQ(IntegrityCheck(p), "ok");
    auto again = Prefs::Open(p);
    EXPECT_EQ(again->GetInt("Gold"), 78);
    EXPECT_EQ(again->GetString("game_progress_A_1").size(), 3000u);
  }
}

TEST_F(PrefsTest, AStoreWithoutPermissionIsKeptNotMovedAside) {
  if (::geteuid() == 0) GTEST_SKIP() << "skipped: root ignores file permissions";
  {
    auto prefs = Prefs::Open(path);
    prefs->SetInt("Gold", 77);
    ASSERT_TRUE(prefs->Save());
  }
  // With no permissions the file cannot even be read, so the stored Gold is checked only after
  // access returns.
  std::filesystem::permissions(path, std::filesystem::perms::none);
  auto prefs = Prefs::Open(path);
  EXPECT_FALSE(prefs->unsavedReason().empty());
  EXPECT_TRUE(DamagedFiles().empty());
  std::filesystem::permissions(path,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // This session never saw the old rows, so saving must add its own change to the file and not
  // replace the contents with what is in memory.
  prefs->SetInt("Boosters", 1);
  EXPECT_TRUE(prefs->Save());
  prefs.reset();
  EXPECT_EQ(Prefs::Open(path)->GetInt("Gold"), 77) << "the old values were never overwritten";
}

TEST_F(PrefsTest, WideIntegersAreClampedIntoAnIntWithOneLogLine) {
  {
    auto prefs = Prefs::Open(path);
    prefs->SetInt("Small", 5);
    ASSERT_TRUE(prefs->Save());
  }
  // SetInt takes an int and cannot produce these values, so they are inserted through SQLite
  // directly.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db,
                   "INSERT INTO prefs VALUES ('Gold', 0, 9223372036854775807), ('Bomb', 0, 2147483648), "
                   "('Debt', 0, -9223372036854775808)",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  std::vector<std::string> lines;
  auto guard = Log::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  auto prefs = Prefs::Open(path);
  EXPECT_EQ(prefs->GetInt("Gold"), INT_MAX);
  // 2147483648 is just one above INT_MAX, so it catches a conversion that wraps to INT_MIN instead
  // of clamping.
  EXPECT_EQ(prefs->GetInt("Bomb"), INT_MAX);
  EXPECT_EQ(prefs->GetInt("Debt"), INT_MIN);
  EXPECT_EQ(prefs->GetInt("Small"), 5);
  // One line for each of the three clamped keys; Small fits and adds none.
  EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace engine
