// The game's persistent key/value store (settings, progress, unlocks). Values live in memory
// for instant reads and are written to an SQLite file once per frame, so a crash costs at most
// the last frame's changes. Used from the game thread, except that the app's lifecycle watch
// commits at once when the app goes to the background (on Android that call comes from the
// Java thread), so every call takes the store's lock.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class WalCheckpointer;

class PreferenceStore {
 public:
  // Opens (creating if needed) the store file, and its folder. A file that cannot be read as a
  // store (corrupt, not a database, or holding a table of another layout) is moved aside with
  // its companions to "<name>.corrupt-<unix seconds>", an error is logged naming the moved
  // file, and a fresh store is started. Throws std::runtime_error only when even a fresh store
  // cannot be created.
  // A folder or file the game may not write (read-only, or the disk full) does not stop the
  // game: one error line names the cause, the values already stored are read, and progress
  // is kept in memory for this run.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file);
  // An in-memory store (nothing persisted) for tests and tools.
  static std::unique_ptr<PreferenceStore> inMemory();
  ~PreferenceStore();  // commits pending writes

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A missing key reads the default. A value stored with another type is read when it
  // converts exactly (500.0 or "500" as the int 500); an integer beyond int's range reads
  // clamped; any other value reads the default with one error line naming the key.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.f) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  bool hasKey(std::string_view key) const;
  // Setting a key stored with another type replaces it.
  void setInt(std::string_view key, int v);
  void setFloat(std::string_view key, float v);
  void setString(std::string_view key, std::string_view v);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes every key changed since the last commit in one transaction. Called by the runtime
  // at the end of every frame; runs no SQL when nothing changed. On failure the error is logged
  // and the keys stay pending for the next commit.
  void commit();
  // Explicit save and quit both commit at once.
  void save() { commit(); }
  const std::filesystem::path& file() const;  // empty for an in-memory store
  std::size_t pendingCount() const;           // dirty keys not yet committed
  bool persistent() const { return !file_.empty() && !memoryOnly_; }
  // Checkpoints of the store's log run so far on the checkpoint thread (WalCheckpointer).
  std::uint64_t checkpoints() const;

  // Why a store cannot be written, in words for the log: "the folder is read-only", "the disk
  // is full", ... from an errno value (0: none) and an SQLite result code (0: none).
  static std::string storageProblem(int errnoValue, int sqliteCode);

 private:
  struct Sql;
  using Value = std::variant<int, float, std::string>;
  template <class T>
  const T* read(std::string_view key, T& converted) const;
  using Values = std::map<std::string, Value, std::less<>>;

  PreferenceStore(std::filesystem::path file, std::unique_ptr<Sql> sql, Values values);
  static std::unique_ptr<PreferenceStore> connect(const std::filesystem::path& file,
                                                  bool readOnly = false);
  static std::unique_ptr<PreferenceStore> memoryCopyOf(const std::filesystem::path& file,
                                                       const std::string& problem);
  void put(std::string_view key, Value v);
  bool writePending(std::string& error);

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  std::unique_ptr<Sql> sql_;
  // Closed before the store's own connection (members go in reverse order).
  std::unique_ptr<WalCheckpointer> checkpointer_;
  Values values_;
  std::set<std::string, std::less<>> dirty_;
  bool clearAll_ = false;  // a deleteAll() is pending: empty the table before writing
  std::string lastError_;  // the failure being repeated, so each frame does not log it again
  int failedCommits_ = 0;
  bool memoryOnly_ = false;  // the file could not be written: nothing is saved this run
  // Keys whose stored value could not be read as asked, reported once each.
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
