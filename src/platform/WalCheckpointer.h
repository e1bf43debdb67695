// Checkpoints of the preference store's write-ahead log on a thread of its own. A checkpoint
// copies the log back into the database file and syncs both, which on phone flash can take tens
// of milliseconds; run by SQLite itself it would land inside whichever frame's commit crossed
// the log's limit. Here the game thread's commits only append to the log (they never wait for
// a sync) and ask for a checkpoint when the log has grown; this thread carries it out through a
// connection of its own, as a passive checkpoint, which never holds up the game's writes.
// Nothing committed can be lost to this: a commit is in the log (the system's file cache) when
// it returns, whether or not it was copied back yet.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace platform {

class WalCheckpointer {
 public:
  // Pages in the log after which a checkpoint is asked for (SQLite's own default limit).
  static constexpr int kPagesBeforeCheckpoint = 1000;

  // Opens the thread's connection to `file`, whose game connection is in WAL mode. Null (with
  // the reason logged) when it cannot; SQLite's own checkpoints then stay on.
  static std::unique_ptr<WalCheckpointer> start(const std::filesystem::path& file);
  // Waits for a checkpoint under way, then closes.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Takes over the checkpoints of the game connection `db`: SQLite's own are switched off and
  // each commit that leaves the log at the limit or past it wakes the thread.
  void watch(sqlite3* db);
  // Wakes the thread for a checkpoint; returns at once.
  void request();
  // Checkpoints carried out so far.
  std::uint64_t checkpoints() const;

 private:
  explicit WalCheckpointer(sqlite3* db);
  static int onCommit(void* self, sqlite3* db, const char* schema, int pages);
  void loop();

  sqlite3* db_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool stopping_ = false;
  std::uint64_t done_ = 0;
  std::thread thread_;
};

}  // namespace platform
