// Tests of the preference store: persistence across restarts, typing, deletes, odd keys,
// recovery from unreadable files, failed commits, and a writer killed mid-frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Exercises PreferenceStore by setting and committing values and reading them back from a store
// opened again on the same file, in some tests after a second SQLite connection, damaged bytes, a
// kill or a full or read-only disk has interfered. The fixture gives a test its own folder, and a
// log::Capture gathers the error lines, so it has to exist before the action it observes. The
// first store often lives in an inner block, because its destructor saves what is pending and must
// run before the next open. The crash tests fork a writer and compare the file with the frames it
// committed.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // The folder name joins the test's name and the process id, so tests running side by side in
  // separate processes do not share files. Leftovers of an earlier run that had the same id are
  // removed first.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(SALON_BINARY_DIR) / "test-scratch" /
           (std::string(info->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file() const { return dir_ / "prefs.db"; }

  fs::path dir_;
};

bool hasError(const log::Capture& capture) {
  for (const auto& line : capture.lines())
    if (line.level == log::Level::Error) return true;
  return false;
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so a store opened right after
// sees all the bytes.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Error lines that contain `text`.
int errorsWith(const platform::log::Capture& capture, std::string_view text) {
  // A line adds 1 only when both its level and its text match, as the bool counts as 0 or 1.
  int n = 0;
  for (const auto& line : capture.lines())
    n += line.level == platform::log::Level::Error && line.text.find(text) != std::string::npos;
  return n;
}

// A second connection to the store's file, as a tool or another process would have.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& file) {
    // SQLite normally hands out a handle even when opening fails, so the destructor closes it in
    // either case.
    if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open";
  }
  ~OtherConnection() { sqlite3_close(db_); }
  void exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK)
      ADD_FAILURE() << sql << ": " << (message ? message : "?");
    // SQLite allocates the error text, so it is released with sqlite3_free, which accepts the null
    // left by a statement that succeeded.
    sqlite3_free(message);
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveARestart) {
  {
    auto store = PreferenceStore::open(file());
    store->setInt("coins", 1250);
    store->setInt("lowest", INT_MIN);
    store->setInt("highest", INT_MAX);
    store->setInt("Coins", 7);  // keys are case-sensitive
    // 0.1 has no exact binary form and denorm_min is the smallest positive float, so a store that
    // rounded either one would fail the exact comparisons after the restart.
    store->setFloat("volume", 0.1f);
    store->setFloat("tiny", std::numeric_limits<float>::denorm_min());
    // SQLite turns a NaN bound as a number into NULL, which makes this the float most easily lost
    // in the file.
    store->setFloat("unset", std::numeric_limits<float>::quiet_NaN());
    store->setString("name", "Zoë ✂ \"Curls\"");
    store->setString("empty", "");
    store->commit();
    EXPECT_EQ(store->pendingCount(), 0u);
    store->setInt("coins", 1300);  // left for the destructor to save
    EXPECT_EQ(store->pendingCount(), 1u);
  }
  auto store = PreferenceStore::open(file());
  EXPECT_EQ(store->getInt("coins"), 1300);
  EXPECT_EQ(store->getInt("Coins"), 7);
  EXPECT_EQ(store->getInt("lowest"), INT_MIN);
  EXPECT_EQ(store->getInt("highest"), INT_MAX);
  EXPECT_EQ(store->getFloat("volume"), 0.1f);
  EXPECT_EQ(store->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // NaN is not equal even to itself, hence isnan; the default of 1 would show up if the key had
  // been lost.
  EXPECT_TRUE(std::isnan(store->getFloat("unset", 1.f)));
  EXPECT_EQ(store->getString("name"), "Zoë ✂ \"Curls\"");
  EXPECT_TRUE(store->hasKey("empty"));
  // The default differs from the stored text, so an empty answer can only come from the stored
  // value.
  EXPECT_EQ(store->getString("empty", "default"), "");
  EXPECT_FALSE(store->hasKey("missing"));
  EXPECT_EQ(store->getInt("missing", -4), -4);
  EXPECT_EQ(store->pendingCount(), 0u);
}

TEST_F(PreferenceStoreTest, OtherTypeConvertsWhenExactAndSettingReplacesTheType) {
  {
    auto store = PreferenceStore::open(file());
    store->setInt("k", 5);
    EXPECT_EQ(store->getFloat("k", 2.5f), 5.f);
    EXPECT_EQ(store->getString("k", "d"), "5");
    store->setString("k", "five");
    log::Capture capture;
    EXPECT_EQ(store->getInt("k", 1), 1);
    // The same failing read is made twice on purpose: the count below expects one error for both,
    // so a read repeated every frame does not fill the log.
    EXPECT_EQ(store->getInt("k", 1), 1);
    EXPECT_EQ(errorsWith(capture, "'k' holds a text (five) that does not read as an int"), 1);
    EXPECT_EQ(store->getString("k"), "five");
    store->setFloat("f", 1.f);
    EXPECT_EQ(store->getInt("f", 9), 1);
    // 1.f equals the int 1 and is converted, but 0.5 has no exact int, so the read gives its
    // default of 9.
    store->setFloat("half", 0.5f);
    EXPECT_EQ(store->getInt("half", 9), 9);
  }
  // The same conversions are checked once more on values loaded from the file, where the type
  // comes from the stored row and not from the last set call.
  auto store = PreferenceStore::open(file());
  EXPECT_EQ(store->getString("k"), "five");
  EXPECT_EQ(store->getInt("k", 3), 3);
  EXPECT_EQ(store->getFloat("f"), 1.f);
  EXPECT_EQ(store->getInt("f", 9), 1);
  EXPECT_EQ(store->getString("f", "d"), "1");
}

// Rows as another program (or an older game) may have written them: the wallet is read
// whenever its value is exact, clamped when too large, and otherwise named in an error.
TEST_F(PreferenceStoreTest, AWalletStoredAsAnotherTypeIsReadOrNamed) {
  struct Case {
    const char* row;  // type, value
    int coins;
    const char* error;  // "" when none
  };
  // The first column is the declared type and the second the value, and the two may disagree, as
  // in an int row holding the text '500'. Integers beyond the range become INT_MAX or INT_MIN with
  // an error, while the text 99999999999 becomes INT_MAX with none expected. 2.5, lots and the
  // blob leave the default of -1.
  const Case cases[] = {
      {"'float', 500.0", 500, ""},
      {"'string', '500'", 500, ""},
      {"'int', '500'", 500, ""},
      {"'int', 500.0", 500, ""},
      {"'int', 5000000000", INT_MAX, "'coins' holds 5000000000, beyond an int"},
      {"'int', -5000000000", INT_MIN, "'coins' holds -5000000000, beyond an int"},
      {"'string', '99999999999'", INT_MAX, ""},
      {"'float', 2.5", -1, "'coins' holds a float (2.5) that does not read as an int"},
      {"'string', 'lots'", -1, "'coins' holds a text (lots) that does not read as an int"},
      {"'blob', x'00'", -1, "key 'coins' has an unknown type 'blob'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Opening and dropping a store creates the file with its table, which the other connection
    // needs for its DELETE and INSERT.
    PreferenceStore::open(file()).reset();
    {
      OtherConnection other(file());
      other.exec("DELETE FROM prefs");
      // The row is pasted in as SQL and not bound, so SQLite itself parses the literal: 500.0,
      // '500' and x'00' start out as a real, a text and a blob.
      other.exec((std::string("INSERT INTO prefs VALUES ('coins', ") + c.row + ")").c_str());
    }
    // Started before the open, because an error may be logged while loading as well as on the
    // read.
    log::Capture capture;
    auto store = PreferenceStore::open(file());
    EXPECT_EQ(store->getInt("coins", -1), c.coins);
    if (*c.error) {
      EXPECT_TRUE(0 < errorsWith(capture, c.error))
          << (capture.lines().empty() ? "" : capture.lines()[0].text);
    } else {
      EXPECT_FALSE(hasError(capture));
    }
  }
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeletedAfterARestart) {
  {
    auto store = PreferenceStore::open(file());
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->setInt("c", 3);
    store->commit();
    // b is already in the file, so its removal has to be written there, while d was never
    // committed. No commit follows: the destructor saves both changes.
    store->deleteKey("b");
    store->setInt("d", 4);  // created and deleted within one frame
    store->deleteKey("d");
    EXPECT_FALSE(store->hasKey("b"));
  }
  {
    auto store = PreferenceStore::open(file());
    EXPECT_TRUE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_TRUE(store->hasKey("c"));
    EXPECT_FALSE(store->hasKey("d"));
    // The order of the two calls must survive the save: clearing the table after writing the new
    // row would lose \"after\" as well.
    store->deleteAll();
    store->setInt("after", 5);  // set in the same frame as the deleteAll
    EXPECT_FALSE(store->hasKey("a"));
  }
  auto store = PreferenceStore::open(file());
  EXPECT_FALSE(store->hasKey("a"));
  EXPECT_FALSE(store->hasKey("c"));
  EXPECT_EQ(store->getInt("after"), 5);
}

TEST_F(PreferenceStoreTest, KeysAndTextThatLookLikeSqlRoundTrip) {
  // Quotes, statements, placeholders and format marks are tried as keys and as values; one pasted
  // into a statement or used as a format would change or break it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"it's", "O'Brien"},
      {"\"quoted\"", "say \"hi\""},
      {"x'); DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
      {"?1", "?2 :name @v $x"},
      {"%s%n{}", "%d {} \\n"},
      {"line\nbreak", "tab\there"},
      {"ключ 🎀", "значение ✂️"},
  };
  {
    auto store = PreferenceStore::open(file());
    for (const auto& [key, value] : cases) store->setString(key, value);
  }
  auto store = PreferenceStore::open(file());
  for (const auto& [key, value] : cases)
    EXPECT_EQ(store->getString(key, "<missing>"), value) << key;
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& file);
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const fs::path& file) {
         // The fixed seed yields the same garbage on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         writeBytes(file, bytes);
       }},
      {"damaged pages",
       [](const fs::path& file) {
         {
           // 300 values of 100 characters are over 30,000 bytes of text, enough to spread across
           // many pages of 4,096 bytes. The inner block closes the store before its file is read.
           auto store = PreferenceStore::open(file);
           for (int i = 0; i < 300; ++i)
             store->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
         }
         // The first 4,096 bytes stay whole, so the file still begins with a valid SQLite header
         // and the damage shows only when later pages are read.
         std::string bytes = readBytes(file);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         std::fill(bytes.begin() + 4096, bytes.end(), '\xa5');  // every page after the header
         writeBytes(file, bytes);
       }},
      {"table of another layout",
       [](const fs::path& file) {
         // This is a sound database with a table of the expected name, so only its columns give it
         // away.
         OtherConnection other(file);
         other.exec("CREATE TABLE prefs (name TEXT, data BLOB)");
       }},
      // Opened, it would hang the start or fail it.
      {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder, otherwise files set aside by earlier cases would be
    // counted below.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.damage(file());
    // Only a regular file is read for comparison: opening a FIFO for reading would block until
    // something opened it for writing.
    const bool plain = fs::is_regular_file(file());
    const std::string damaged = plain ? readBytes(file()) : "";

    log::Capture capture;
    auto store = PreferenceStore::open(file());

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("prefs.db.corrupt-"))
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    if (plain) {
      // The file set aside must keep its exact bytes, so what it held can still be examined.
      EXPECT_EQ(readBytes(aside[0]), damaged);
    } else {
      EXPECT_FALSE(fs::is_regular_file(aside[0]));
    }
    bool named = false;
    for (const auto& line : capture.lines())
      named |=
          line.level == log::Level::Error && line.text.find(aside[0].string()) != std::string::npos;
    EXPECT_TRUE(named) << "no error line names " << aside[0];

    // key1 was written in the damaged-pages case; the fresh store must not carry over part of the
    // old contents.
    EXPECT_FALSE(store->hasKey("key1"));
    store->setInt("coins", 3);
    // Closed before the next open: in the assignment below the right side runs first, so without
    // the reset the new store would open before the old one had saved its coins.
    store.reset();
    // Drops the error of the first open, so the last check sees only what the second open logs.
    capture.clear();
    store = PreferenceStore::open(file());
    EXPECT_EQ(store->getInt("coins"), 3);
    EXPECT_FALSE(hasError(capture));
  }
}

TEST_F(PreferenceStoreTest, CommitWithNothingChangedTouchesNothing) {
  auto store = PreferenceStore::open(file());
  store->setInt("coins", 5);
  store->commit();

  OtherConnection other(file());
  // The row is changed behind the store's back, so if the store wrote its own 5 again, the value
  // 99 would be gone at the end.
  other.exec("UPDATE prefs SET value = 99 WHERE key = 'coins'");
  // Holding the write lock makes any transaction the store starts fail and log an error.
  other.exec("BEGIN IMMEDIATE");
  log::Capture capture;
  store->commit();
  store->setInt("coins", 5);  // the value it already has
  store->commit();
  EXPECT_EQ(store->pendingCount(), 0u);
  EXPECT_FALSE(hasError(capture));
  // Gives up only the lock: the UPDATE ran before BEGIN and was committed on its own, so 99 stays
  // in the file.
  other.exec("ROLLBACK");

  store.reset();
  store = PreferenceStore::open(file());
  EXPECT_EQ(store->getInt("coins"), 99);  // the store did not write its own copy back
}

TEST_F(PreferenceStoreTest, FailedCommitKeepsTheChangesForTheNextCommit) {
  auto store = PreferenceStore::open(file());
  OtherConnection other(file());
  // BEGIN IMMEDIATE takes the write lock at once, so every commit the store tries fails until the
  // ROLLBACK.
  other.exec("BEGIN IMMEDIATE");

  log::Capture capture;
  store->setInt("coins", 7);
  store->setString("name", "Mia");
  store->commit();
  store->commit();
  // Two keys were changed and two commits failed, and the count is still 2: a failed try neither
  // drops a change nor counts it again.
  EXPECT_EQ(store->pendingCount(), 2u);
  int errors = 0;
  for (const auto& line : capture.lines())
    if (line.level == log::Level::Error) {
      ++errors;
      EXPECT_NE(line.text.find("database is locked"), std::string::npos) << line.text;
    }
  EXPECT_EQ(errors, 1);  // a failure repeating every frame is reported once

  other.exec("ROLLBACK");
  store->commit();
  EXPECT_EQ(store->pendingCount(), 0u);
  store.reset();
  store = PreferenceStore::open(file());
  EXPECT_EQ(store->getInt("coins"), 7);
  EXPECT_EQ(store->getString("name"), "Mia");
}

TEST_F(PreferenceStoreTest, OpenThrowsWhenNoStoreCanBeCreated) {
  // A plain file stands where the parent folder would have to be, so no database can be made below
  // it. It must be left as it was, not moved aside like an unreadable store.
  writeBytes(dir_ / "plain-file", "not a folder");
  EXPECT_THROW(PreferenceStore::open(dir_ / "plain-file" / "prefs.db"), std::runtime_error);
  EXPECT_EQ(readBytes(dir_ / "plain-file"), "not a folder");
}

TEST(PreferenceStoreInMemory, WorksWithoutAFile) {
  auto store = PreferenceStore::inMemory();
  EXPECT_TRUE(store->file().empty());
  store->setInt("coins", 2);
  store->setString("name", "Ava");
  // With no file to write to, a commit still has to clear the pending changes, or their number
  // would grow for as long as the game runs.
  store->commit();
  EXPECT_EQ(store->pendingCount(), 0u);
  store->deleteKey("name");
  EXPECT_EQ(store->getInt("coins"), 2);
  EXPECT_FALSE(store->hasKey("name"));
}

// --- A writer killed at random moments -------------------------------------------------------

constexpr int kKeysPerFrame = 10;

std::string frameKey(int k) {
  return "slot" + std::to_string(k);
}

// Each value is derived from the frame and the slot, so expectFrame can detect a file that mixes
// two frames. Frame 2 gives slot0 the int 62, slot1 the float 2.0 and slot2 the text \"frame 2
// 'slot' 2\". The number under \"frame\" belongs to the same commit as the slots.
void writeFrame(PreferenceStore& store, int frame) {
  store.setInt("frame", frame);
  for (int k = 0; k < kKeysPerFrame; ++k) {
    switch (k % 3) {
      case 0:
        store.setInt(frameKey(k), frame * 31 + k);
        break;
      case 1:
        store.setFloat(frameKey(k), static_cast<float>(frame) * 0.5f + static_cast<float>(k));
        break;
      default:
        store.setString(frameKey(k),
                        "frame " + std::to_string(frame) + " 'slot' " + std::to_string(k));
    }
  }
}

// Repeats the formulas of writeFrame, so the two must be changed together. Frame 0 stands for a
// store in which no frame was ever committed, and then each slot must be missing.
void expectFrame(const PreferenceStore& store, int frame) {
  for (int k = 0; k < kKeysPerFrame; ++k) {
    const std::string key = frameKey(k);
    if (frame == 0) {
      EXPECT_FALSE(store.hasKey(key)) << key;
      continue;
    }
    switch (k % 3) {
      case 0:
        EXPECT_EQ(store.getInt(key, -1), frame * 31 + k) << key;
        break;
      case 1:
        // The expected value comes from the same expression as the written one, so exact equality
        // holds as long as the store keeps the float unchanged.
        EXPECT_EQ(store.getFloat(key, -1.f),
                  static_cast<float>(frame) * 0.5f + static_cast<float>(k))
            << key;
        break;
      default:
        EXPECT_EQ(store.getString(key),
                  "frame " + std::to_string(frame) + " 'slot' " + std::to_string(k));
    }
  }
}

// Runs in the forked child: writes frames and reports each committed one through the pipe.
// Only _exit leaves it, so nothing of the test process is torn down twice.
[[noreturn]] void writeFramesUntilKilled(const fs::path& file, int reportFd) {
  try {
    auto store = PreferenceStore::open(file);
    // A bound so a child the parent failed to kill still ends by itself.
    const int last = store->getInt("frame") + 100000;
    // Continues after the stored frame, so the numbers keep rising from one round to the next.
    for (int frame = store->getInt("frame") + 1; frame <= last; ++frame) {
      writeFrame(*store, frame);
      store->commit();
      // A commit that failed leaves changes pending. The exit codes tell the parent what went
      // wrong: 2 for an exception, 3 for a failed commit, 4 for a failed report.
      if (store->pendingCount() != 0) _exit(3);
      // The number is sent only after the commit, so a reported frame is known to be stored. A
      // write this small enters a pipe whole, so the kill cannot leave half a number behind.
      if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
  } catch (...) {
    _exit(2);
  }
  _exit(0);
}

// Reads to the end of the pipe, which is reached only once every write end is closed, so the
// writer must be dead and the caller's own write end shut. Gives 0 when nothing was reported.
int lastReportedFrame(int fd) {
  int last = 0;
  int frame = 0;
  while (read(fd, &frame, sizeof frame) == sizeof frame) last = frame;
  return last;
}

TEST_F(PreferenceStoreTest, KilledWriterLeavesItsLastCommittedFrame) {
  constexpr int kRounds = 30;
  std::mt19937 rng(20240611);
  int stored = 0;  // the frame the store held before each round
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every fourth kill comes very early, while the child is still opening the store.
    std::uniform_int_distribution<int> delayUs(round % 4 == 0 ? 0 : 1000,
                                               round % 4 == 0 ? 1500 : 25000);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      // Does not return, so the child never runs the parent's part of the loop.
      writeFramesUntilKilled(file(), fds[1]);
    }
    // If the parent kept its write end open, lastReportedFrame would wait forever for the end of
    // the pipe.
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so it can neither write to the file nor report a frame
    // while the parent checks.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const int reported = lastReportedFrame(fds[0]);
    close(fds[0]);
    // Normally the child dies by the signal; exit code 0 means it reached its own bound first.
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "writer failed with exit code " << WEXITSTATUS(status);

    log::Capture capture;
    // This store is closed at the end of the round, before the next fork, as an SQLite connection
    // must not be carried into a child process.
    auto store = PreferenceStore::open(file());
    ASSERT_FALSE(hasError(capture));
    const int frame = store->getInt("frame");
    // Committed frames are never lost; at most the frame being committed at the kill is added.
    const int low = reported > 0 ? reported : stored;
    // With frame 41 reported, the file may hold 41, or 42 if the kill fell between the commit of
    // 42 and its report.
    EXPECT_GE(frame, low);
    EXPECT_LE(frame, low + 1);
    expectFrame(*store, frame);
    stored = frame;
  }
  EXPECT_GT(stored, 0) << "the writer was never given time to commit a frame";
  // A kill must not make the file look unreadable, so none of the rounds may have set one aside.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(PreferenceStoreProblems, TheCauseIsNamedFromErrnoOrSqlite) {
  // err is an errno value and code an SQLite result; either may be 0 when it has nothing to say.
  struct Case {
    int err, code;
    const char* said;
  };
  // SQLITE_READONLY_DBMOVED is an extended code, 1032, whose low byte is 8, plain SQLITE_READONLY,
  // and it has to be named alike. The last row has no known cause and gives an empty text.
  const Case cases[] = {
      {EROFS, 0, "the folder is read-only"},
      {EACCES, SQLITE_CANTOPEN, "the folder is read-only for the game (permission denied)"},
      {ENOSPC, SQLITE_IOERR, "the disk is full"},
      {EDQUOT, 0, "the disk is full"},
      {0, SQLITE_FULL, "the disk is full"},
      {0, SQLITE_READONLY_DBMOVED, "the folder is read-only"},
      {ENOTDIR, SQLITE_ERROR, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PreferenceStore::storageProblem(c.err, c.code), c.said);
}

// A small file system of our own (root only: tmpfs needs mount rights, and chmod does not
// stop root).
class StoreOnTmpfs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("salon-tmpfs-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    if (std::system(
            ("mount -t tmpfs -o size=256k tmpfs " + dir_.string() + " 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here (not root?)";
    // Set only after the mount succeeded: TearDown runs after a skip too and must not unmount what
    // was never mounted.
    mounted_ = true;
  }
  void TearDown() override {
    // Unmounting comes first, since a folder that is still a mount point cannot be removed.
    if (mounted_) std::system(("umount " + dir_.string()).c_str());
    fs::remove_all(dir_);
  }
  // A failed assertion here leaves only this function; the calling test goes on with its next
  // line.
  void remount(const char* how) {
    ASSERT_EQ(std::system(("mount -o remount," + std::string(how) + " " + dir_.string()).c_str()),
              0);
  }
  fs::path dir_;
  bool mounted_ = false;
};

TEST_F(StoreOnTmpfs, AReadOnlyFolderKeepsProgressInMemoryAndSaysWhy) {
  {
    auto store = PreferenceStore::open(dir_ / "data" / "prefs.sqlite");
    store->setInt("TotalCoin", 740);
    store->setString("Name", "Mia");
  }
  // The first store has to be closed by now, as a file system with a file open for writing refuses
  // to become read-only.
  remount("ro");
  log::Capture capture;
  auto store = PreferenceStore::open(dir_ / "data" / "prefs.sqlite");
  EXPECT_EQ(store->getInt("TotalCoin"), 740) << "what was stored is still there to play with";
  EXPECT_EQ(store->getString("Name"), "Mia");
  EXPECT_FALSE(store->persistent());
  store->setInt("TotalCoin", 750);
  store->commit();
  EXPECT_EQ(store->getInt("TotalCoin"), 750);
  EXPECT_EQ(errorsWith(capture, "cannot be written: the folder is read-only."), 1);
  int errors = 0;
  // Counts errors of any wording, so a second complaint with another text fails the test too.
  for (const auto& line : capture.lines()) errors += line.level == log::Level::Error;
  EXPECT_EQ(errors, 1) << "one clear line";

  // A store that does not exist yet in a read-only folder: the game starts all the same.
  auto fresh = PreferenceStore::open(dir_ / "other" / "prefs.sqlite");
  fresh->setInt("TotalCoin", 1);
  EXPECT_EQ(fresh->getInt("TotalCoin"), 1);
}

TEST_F(StoreOnTmpfs, AFullDiskIsNamedAndTheGamePlaysOn) {
  {
    std::ofstream fill(dir_ / "fill", std::ios::binary);
    const std::string block(4096, 'x');
    // Writes blocks of 4,096 bytes until one fails; the tmpfs of 256k has room for about 64. The
    // file is closed before the store opens and stays there to keep the disk full.
    while (fill.write(block.data(), block.size())) {
    }
  }
  log::Capture capture;
  auto store = PreferenceStore::open(dir_ / "prefs.sqlite");
  store->setInt("TotalCoin", 5);
  store->commit();
  EXPECT_EQ(store->getInt("TotalCoin"), 5);
  // Asks for at least one such line, not exactly one, unlike the read-only test.
  EXPECT_TRUE(0 < errorsWith(capture, "the disk is full"))
      << (capture.lines().empty() ? "" : capture.lines()[0].text);
}

// Frames that each change a few long texts: the store's log passes its checkpoint limit many
// times over.
void writeLongRun(PreferenceStore& store, int frames) {
  // The letter moves on with the frame, so all four texts change every time and none of the
  // commits is empty.
  for (int frame = 1; frame <= frames; ++frame) {
    for (int k = 0; k < 4; ++k)
      store.setString("outfit" + std::to_string(k), std::string(400, char('a' + (frame + k) % 26)));
    store.setInt("frame", frame);
    store.commit();
  }
}

TEST_F(PreferenceStoreTest, ALongRunIsCheckpointedBesideItsCommitsAndAKillLosesNoneOfThem) {
  // Each frame writes 4 texts of 400 bytes, so the run comes to about 6.4 million bytes of text.
  constexpr int kFrames = 4000;
  {
    auto store = PreferenceStore::open(file());
    writeLongRun(*store, kFrames);
    // The checkpoint runs on its own thread: give it the time it needs.
    for (int i = 0; i < 500 && store->checkpoints() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above gives up after 500 rounds of 10 ms, about 5 seconds, so a checkpoint that
    // never comes fails here and does not hang the test.
    EXPECT_GT(store->checkpoints(), 0u);
  }
  // The same run, killed the moment its last commit returned.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  // The store of the first run was closed with its block, so neither its connection nor its
  // checkpoint thread is around when the process forks.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    try {
      auto store = PreferenceStore::open(file());
      writeLongRun(*store, kFrames);
      if (store->pendingCount() != 0) _exit(3);
      // SIGKILL skips the store's destructor, so nothing is saved or tidied on closing and the
      // parent finds only what the commits left.
      kill(getpid(), SIGKILL);
    } catch (...) {
      _exit(2);
    }
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer failed with exit code " << WEXITSTATUS(status);
  log::Capture capture;
  auto store = PreferenceStore::open(file());
  EXPECT_FALSE(hasError(capture));
  EXPECT_EQ(store->getInt("frame"), kFrames);
  // After 4,000 frames outfit0 holds 400 times the letter w, since 4000 % 26 is 22. An older
  // letter would mean that a later commit was lost.
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(store->getString("outfit" + std::to_string(k)),
              std::string(400, char('a' + (kFrames + k) % 26)));
}

}  // namespace
}  // namespace platform
