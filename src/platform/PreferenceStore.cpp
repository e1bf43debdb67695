// The preference store on SQLite: one WAL-journalled table of (key, type, value), mirrored in
// a map, with the changed keys written in one transaction per frame.
#include "platform/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include "platform/Log.h"
#include "platform/WalCheckpointer.h"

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
  int osError = 0;  // the errno behind the failure, when the system had one
};

bool isCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view what) {
  throw SqlError{rc, fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                 isCorruption(rc), db ? sqlite3_system_errno(db) : 0};
}

// A store file as a read-only URI: "immutable" reads a WAL store even where no -shm file can
// be made beside it.
std::string readOnlyUri(const fs::path& file) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02X}", c);
    else
      uri += static_cast<char>(c);
  }
  return uri + "?immutable=1";
}

// Stored integers are 64-bit; the game reads ints.
int clampedInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// A stored value read as another type, when it converts exactly.
bool convert(const std::variant<int, float, std::string>& v, int& out) {
  if (const float* f = std::get_if<float>(&v)) {
    if (!std::isfinite(*f) || std::trunc(*f) != *f) return false;
    out = clampedInt(static_cast<std::int64_t>(std::clamp(double(*f), -9.0e18, 9.0e18)));
    return true;
  }
  if (const std::string* s = std::get_if<std::string>(&v)) {
    std::int64_t i = 0;
    const char* end = s->data() + s->size();
    auto [ptr, ec] = std::from_chars(s->data(), end, i);
    if (ptr != end || s->empty()) return false;
    if (ec == std::errc::result_out_of_range)
      i = s->front() == '-' ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
    else if (ec != std::errc())
      return false;
    out = clampedInt(i);
    return true;
  }
  out = std::get<int>(v);
  return true;
}

bool convert(const std::variant<int, float, std::string>& v, float& out) {
  if (const int* i = std::get_if<int>(&v)) {
    out = static_cast<float>(*i);
    return static_cast<std::int64_t>(out) == *i;  // beyond 2^24 not every int is a float
  }
  if (const std::string* s = std::get_if<std::string>(&v)) {
    const char* end = s->data() + s->size();
    auto [ptr, ec] = std::from_chars(s->data(), end, out);
    return ec == std::errc() && ptr == end && !s->empty();
  }
  out = std::get<float>(v);
  return true;
}

bool convert(const std::variant<int, float, std::string>& v, std::string& out) {
  if (const int* i = std::get_if<int>(&v))
    out = std::to_string(*i);
  else if (const float* f = std::get_if<float>(&v))
    out = fmt::format("{}", *f);
  else
    out = std::get<std::string>(v);
  return true;
}

using StoredValues = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

const char* typeName(const std::variant<int, float, std::string>& v) {
  return v.index() == 0 ? "an int" : v.index() == 1 ? "a float" : "a text";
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

// Every row of the prefs table, by the type it was stored with.
StoredValues readValues(sqlite3* db, const std::string& name) {
  StatementPtr select;
  {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    select.reset(raw);
    if (rc != SQLITE_OK) fail(db, rc, "loading preferences");
  }
  StoredValues values;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    std::string key(columnText(row, 0));
    const std::string_view type = columnText(row, 1);
    if (type == kInt) {
      // A value another program wrote may be a 64-bit integer, a real or a text: kept as
      // written when it is not an int, so a read can convert it (or say why not).
      const int storage = sqlite3_column_type(row, 2);
      if (storage == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (v != clampedInt(v))
          log::error("Preference store {}: '{}' holds {}, beyond an int; it reads as {}", name, key,
                     v, clampedInt(v));
        values.emplace(std::move(key), clampedInt(v));
      } else if (storage == SQLITE_FLOAT) {
        values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
      } else {
        values.emplace(std::move(key), std::string(columnText(row, 2)));
      }
    } else if (type == kFloat) {
      // SQLite stores a NaN as NULL.
      const float v = sqlite3_column_type(row, 2) == SQLITE_NULL
                          ? std::numeric_limits<float>::quiet_NaN()
                          : static_cast<float>(sqlite3_column_double(row, 2));
      values.emplace(std::move(key), v);
    } else if (type == kString) {
      values.emplace(std::move(key), std::string(columnText(row, 2)));
    } else {
      log::error("Preference store {}: key '{}' has an unknown type '{}' and is not read", name,
                 key, type);
    }
  }
  if (rc != SQLITE_DONE) fail(db, rc, "loading preferences");
  return values;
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
  // Its connection goes first; closing the store's own then copies the rest of the log back,
  // with the syncs that needs (at exit, not in a frame).
  if (checkpointer_) {
    checkpointer_.reset();
    sqlite3_exec(sql_->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  if (pendingCount() > 0)
    log::error("Preference store {}: {} change(s) could not be saved before closing",
               file_.string(), pendingCount());
}

std::unique_ptr<PreferenceStore> PreferenceStore::connect(const fs::path& file, bool readOnly) {
  auto sql = std::make_unique<Sql>();
  const std::string name = file.empty() ? std::string(":memory:") : file.string();
  int rc = readOnly ? sqlite3_open_v2(readOnlyUri(file).c_str(), &sql->db,
                                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                    : sqlite3_open_v2(name.c_str(), &sql->db,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) fail(sql->db, rc, "open");
  sqlite3* db = sql->db;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Everything that can find the file unusable runs before anything is written to it, so a
  // file moved aside is exactly what was found.
  const std::string check = queryText(db, "PRAGMA quick_check");
  if (check != "ok") throw SqlError{SQLITE_CORRUPT, "quick_check: " + check, true};
  if (readOnly) {
    // Only the values are wanted; a file without the table holds none.
    Values values;
    if (!queryText(db, "SELECT name FROM sqlite_master WHERE name = 'prefs'").empty())
      values = readValues(db, name);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, nullptr, std::move(values)));
  }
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

  select.reset();
  Values values = readValues(db, name);
  std::unique_ptr<PreferenceStore> store(
      new PreferenceStore(file, std::move(sql), std::move(values)));
  // The log's checkpoints (and their syncs) move off the game thread. The game's commits then
  // sync nothing at all: in this mode SQLite syncs only around checkpoints anyway, and once
  // more when a commit starts the log over from its beginning (its header), which the
  // checkpoint thread's sync of the whole log, before it copies anything back, covers as well.
  // A killed game loses nothing either way: every commit is in the file when it returns.
  if (!file.empty() && mode == "wal") {
    store->checkpointer_ = WalCheckpointer::start(file);
    if (store->checkpointer_) {
      store->checkpointer_->watch(db);
      exec(db, "PRAGMA synchronous=OFF");
    }
  }
  return store;
}

std::string PreferenceStore::storageProblem(int errnoValue, int sqliteCode) {
  switch (errnoValue) {
    case EROFS:
      return "the folder is read-only";
    case EACCES:
    case EPERM:
      return "the folder is read-only for the game (permission denied)";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    default:
      break;
  }
  switch (sqliteCode & 0xff) {
    case SQLITE_READONLY:
      return "the folder is read-only";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_CANTOPEN:
      return "the store cannot be opened for writing";
    case SQLITE_PERM:
      return "the folder is read-only for the game (permission denied)";
    default:
      return {};
  }
}

namespace {
// What keeps a folder from being written, asked of the folder itself: SQLite reports a read-only
// folder as a file it "cannot open", without the cause.
std::string folderProblem(const fs::path& file) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (access(dir.c_str(), W_OK) != 0) return PreferenceStore::storageProblem(errno, 0);
  return {};
}
}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::memoryCopyOf(const fs::path& file,
                                                               const std::string& problem) {
  std::unique_ptr<PreferenceStore> copy;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    try {
      copy = connect(file, true);
    } catch (const SqlError& e) {
      log::error("Preference store {}: the stored progress cannot be read either: {}",
                 file.string(), e.message);
    }
  }
  auto store = inMemory();
  if (copy) store->values_ = std::move(copy->values_);
  store->memoryOnly_ = true;
  log::error(
      "Preference store {} cannot be written: {}. Playing on with {} stored value(s); progress "
      "from now on is kept in memory only and lost when the game closes",
      file.string(), problem, store->values_.size());
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file) {
  if (file.empty()) throw std::runtime_error("Preference store needs a file name");
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    const std::string problem = storageProblem(ec.value(), 0);
    if (!problem.empty()) return memoryCopyOf(file, problem);
    throw std::runtime_error(fmt::format("Cannot create the folder of preference store {}: {}",
                                         file.string(), ec.message()));
  }
  // A FIFO or a device under the store's name would hang or fail every start: it is set
  // aside like a damaged store.
  const auto status = fs::symlink_status(file, ec);
  if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
    const fs::path aside = moveAside(file);
    log::error("Preference store {} is not a regular file; moved it to {} and started afresh",
               file.string(), aside.string());
  }
  try {
    auto store = connect(file);
    log::debug("Preference store {} opened with {} key(s)", file.string(), store->values_.size());
    return store;
  } catch (const SqlError& e) {
    if (!e.unusable) {
      std::string problem = folderProblem(file);
      if (problem.empty()) problem = storageProblem(e.osError, e.code);
      if (!problem.empty()) return memoryCopyOf(file, problem);
      throw std::runtime_error(
          fmt::format("Cannot open preference store {}: {}", file.string(), e.message));
    }
    const fs::path aside = moveAside(file);
    log::error("Preference store {} could not be read ({}); moved it to {} and started afresh",
               file.string(), shortReason(e.message), aside.string());
  }
  try {
    return connect(file);
  } catch (const SqlError& e) {
    std::string problem = folderProblem(file);
    if (problem.empty()) problem = storageProblem(e.osError, e.code);
    if (!problem.empty()) return memoryCopyOf(file, problem);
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

template <class T>
const T* PreferenceStore::read(std::string_view key, T& converted) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (const T* v = std::get_if<T>(&it->second)) return v;
  if (convert(it->second, converted)) return &converted;
  // Said once per key: the game reads some keys every frame.
  if (!reported_.contains(key)) {
    reported_.emplace(key);
    const char* wanted = std::is_same_v<T, int> ? "an int" : "a float";
    std::string shown;
    convert(it->second, shown);
    log::error(
        "Preference store {}: '{}' holds {} ({}) that does not read as {}; reading the "
        "default",
        file_.string(), it->first, typeName(it->second), shortReason(shown), wanted);
  }
  return nullptr;
}

int PreferenceStore::getInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  int converted = 0;
  const int* v = read(key, converted);
  return v ? *v : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
  std::lock_guard lock(mutex_);
  float converted = 0;
  const float* v = read(key, converted);
  return v ? *v : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  std::string converted;
  const std::string* v = read(key, converted);
  return v ? *v : std::string(def);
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
  if (auto r = reported_.find(key); r != reported_.end()) reported_.erase(r);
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

std::uint64_t PreferenceStore::checkpoints() const {
  return checkpointer_ ? checkpointer_->checkpoints() : 0;
}

const fs::path& PreferenceStore::file() const {
  return file_;
}

std::size_t PreferenceStore::pendingCount() const {
  std::lock_guard lock(mutex_);
  return dirty_.size();
}

}  // namespace platform
