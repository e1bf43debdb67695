// The preference store on SQLite: one WAL-journalled table of (key, type, value), mirrored in
// a map, with the changed keys written in one transaction per frame.
#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out a brief lock from a tool reading the file, short enough that a frame
// never stalls noticeably when the lock is held for good.
constexpr int kBusyTimeoutMs = 50;

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// An SQLite failure while opening. `unusable` marks failures that mean the file is not a store
// we can read, as opposed to ones where the file may be fine but cannot be reached.
struct SqlError {
  int code;
  std::string message;
  bool unusable;
};

bool isCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view what) {
  throw SqlError{rc, fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                 isCorruption(rc)};
}

struct Finalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, Finalize>;

// The text of the first column of the first row, or "" when there is no row.
std::string queryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StatementPtr stmt(raw);
  if (rc != SQLITE_OK) fail(db, rc, sql);
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) fail(db, rc, sql);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  return text ? std::string(text) : std::string();
}

void exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(db, rc, sql);
}

// Text of a result column; the length comes from SQLite, so the text is not cut at a NUL.
std::string_view columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // The bound text lives in the store's map and set, which do not change during a commit.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Renames the file and its journal companions so a fresh store can start in its place; the old
// data is kept for whoever wants to look at it.
fs::path moveAside(const fs::path& file) {
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  const std::string base = file.string() + ".corrupt-" + std::to_string(secs);
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);

  auto move = [&](const fs::path& from, const fs::path& to) {
    if (!fs::exists(from, ec)) return;
    fs::rename(from, to, ec);
    // A stale journal beside a fresh file would be replayed into it, so it must go either way.
    if (ec && from != file) fs::remove(from, ec);
    if (ec)
      throw std::runtime_error(fmt::format("Cannot move unreadable preference store {} aside: {}",
                                           from.string(), ec.message()));
  };
  move(file, aside);
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    move(file.string() + suffix, aside.string() + suffix);
  return aside;
}

// quick_check answers with a page-by-page report; the log line wants its start, on one line.
std::string shortReason(std::string text) {
  constexpr std::size_t kMax = 160;
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

}  // namespace

struct PreferenceStore::Sql {
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

  Sql() = default;
  Sql(const Sql&) = delete;
  Sql& operator=(const Sql&) = delete;
  ~Sql() {
    for (sqlite3_stmt* s : {begin, commit, rollback, upsert, erase, eraseAll}) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }

  // A table that exists but does not take these statements belongs to something else.
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc == SQLITE_OK) return stmt;
    SqlError e{rc, sqlite3_errmsg(db), true};
    if (!isCorruption(rc) && (rc & 0xff) != SQLITE_ERROR) e.unusable = false;
    throw e;
  }

  bool step(sqlite3_stmt* stmt, std::string& error) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
  }
};

PreferenceStore::PreferenceStore(fs::path file, std::unique_ptr<Sql> sql, Values values)
    : file_(std::move(file)), sql_(std::move(sql)), values_(std::move(values)) {}

PreferenceStore::~PreferenceStore() {
  commit();
  if (pendingCount() > 0)
    log::error("Preference store {}: {} change(s) could not be saved before closing",
               file_.string(), pendingCount());
}

std::unique_ptr<PreferenceStore> PreferenceStore::connect(const fs::path& file) {
  auto sql = std::make_unique<Sql>();
  const std::string name = file.empty() ? std::string(":memory:") : file.string();
  int rc =
      sqlite3_open_v2(name.c_str(), &sql->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) fail(sql->db, rc, "open");
  sqlite3* db = sql->db;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Everything that can find the file unusable runs before anything is written to it, so a
  // file moved aside is exactly what was found.
  const std::string check = queryText(db, "PRAGMA quick_check");
  if (check != "ok") throw SqlError{SQLITE_CORRUPT, "quick_check: " + check, true};
  exec(db,
       "CREATE TABLE IF NOT EXISTS prefs ("
       "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");

  sql->begin = sql->prepare("BEGIN IMMEDIATE");
  sql->commit = sql->prepare("COMMIT");
  sql->rollback = sql->prepare("ROLLBACK");
  sql->upsert = sql->prepare(
      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  sql->erase = sql->prepare("DELETE FROM prefs WHERE key = ?1");
  sql->eraseAll = sql->prepare("DELETE FROM prefs");
  StatementPtr select(sql->prepare("SELECT key, type, value FROM prefs"));

  const std::string mode = queryText(db, "PRAGMA journal_mode=WAL");
  if (!file.empty() && mode != "wal")
    log::info("Preference store {} runs in journal mode '{}' (no WAL here)", name, mode);
  exec(db, "PRAGMA synchronous=NORMAL");

  Values values;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    std::string key(columnText(row, 0));
    const std::string_view type = columnText(row, 1);
    if (type == kInt) {
      values.emplace(std::move(key), static_cast<int>(sqlite3_column_int64(row, 2)));
    } else if (type == kFloat) {
      // SQLite stores a NaN as NULL.
      const float v = sqlite3_column_type(row, 2) == SQLITE_NULL
                          ? std::numeric_limits<float>::quiet_NaN()
                          : static_cast<float>(sqlite3_column_double(row, 2));
      values.emplace(std::move(key), v);
    } else if (type == kString) {
      values.emplace(std::move(key), std::string(columnText(row, 2)));
    } else {
      log::debug("Preference store {}: skipping key '{}' of unknown type '{}'", name, key, type);
    }
  }
  if (rc != SQLITE_DONE) fail(db, rc, "loading preferences");

  return std::unique_ptr<PreferenceStore>(
      new PreferenceStore(file, std::move(sql), std::move(values)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file) {
  if (file.empty()) throw std::runtime_error("Preference store needs a file name");
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec)
    throw std::runtime_error(fmt::format("Cannot create the folder of preference store {}: {}",
                                         file.string(), ec.message()));
  try {
    auto store = connect(file);
    log::debug("Preference store {} opened with {} key(s)", file.string(), store->values_.size());
    return store;
  } catch (const SqlError& e) {
    if (!e.unusable)
      throw std::runtime_error(
          fmt::format("Cannot open preference store {}: {}", file.string(), e.message));
    const fs::path aside = moveAside(file);
    log::error("Preference store {} could not be read ({}); moved it to {} and started afresh",
               file.string(), shortReason(e.message), aside.string());
  }
  try {
    return connect(file);
  } catch (const SqlError& e) {
    throw std::runtime_error(
        fmt::format("Cannot create preference store {}: {}", file.string(), e.message));
  }
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  try {
    return connect({});
  } catch (const SqlError& e) {
    throw std::runtime_error("Cannot create an in-memory preference store: " + e.message);
  }
}

int PreferenceStore::getInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it != values_.end())
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(def);
}

bool PreferenceStore::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

void PreferenceStore::put(std::string_view key, Value v) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(v));
  } else if (it->second == v) {
    return;  // games set the same value every frame; that is not a change worth a write
  } else {
    it->second = std::move(v);
  }
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

void PreferenceStore::setInt(std::string_view key, int v) {
  put(key, v);
}
void PreferenceStore::setFloat(std::string_view key, float v) {
  put(key, v);
}
void PreferenceStore::setString(std::string_view key, std::string_view v) {
  put(key, std::string(v));
}

void PreferenceStore::deleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

void PreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  if (values_.empty()) return;
  for (const auto& [key, value] : values_) dirty_.insert(key);
  values_.clear();
  clearAll_ = true;
}

bool PreferenceStore::writePending(std::string& error) {
  Sql& s = *sql_;
  if (!s.step(s.begin, error)) return false;
  bool ok = !clearAll_ || s.step(s.eraseAll, error);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const std::string& key = *it;
    auto v = values_.find(key);
    if (v == values_.end()) {
      if (clearAll_) continue;  // already gone with the whole table
      bindText(s.erase, 1, key);
      ok = s.step(s.erase, error);
      continue;
    }
    bindText(s.upsert, 1, key);
    if (const int* i = std::get_if<int>(&v->second)) {
      bindText(s.upsert, 2, kInt);
      sqlite3_bind_int(s.upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&v->second)) {
      bindText(s.upsert, 2, kFloat);
      sqlite3_bind_double(s.upsert, 3, static_cast<double>(*f));
    } else {
      bindText(s.upsert, 2, kString);
      bindText(s.upsert, 3, std::get<std::string>(v->second));
    }
    ok = s.step(s.upsert, error);
  }
  if (ok) ok = s.step(s.commit, error);
  if (!ok && !sqlite3_get_autocommit(s.db)) {
    std::string ignored;
    s.step(s.rollback, ignored);
  }
  return ok;
}

void PreferenceStore::commit() {
  // What to log is kept until the lock is let go, so a log hook may read the store.
  std::string report;
  bool failed = false;
  {
    std::lock_guard lock(mutex_);
    if (dirty_.empty()) return;
    std::string error;
    if (writePending(error)) {
      if (failedCommits_ > 0)
        report = fmt::format("Preference store {} saved again after {} failed attempt(s)",
                             file_.string(), failedCommits_);
      dirty_.clear();
      clearAll_ = false;
      failedCommits_ = 0;
      lastError_.clear();
    } else {
      ++failedCommits_;
      // Commit runs every frame; the same failure is reported once, not sixty times a second.
      if (error != lastError_) {
        report = fmt::format("Preference store {}: could not save {} change(s), will retry: {}",
                             file_.string(), dirty_.size(), error);
        failed = true;
      }
      lastError_ = std::move(error);
    }
  }
  if (report.empty()) return;
  if (failed)
    log::error("{}", report);
  else
    log::info("{}", report);
}

const fs::path& PreferenceStore::file() const {
  return file_;
}

std::size_t PreferenceStore::pendingCount() const {
  std::lock_guard lock(mutex_);
  return dirty_.size();
}

}  // namespace platform
