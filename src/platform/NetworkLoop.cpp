// The multi-interface loop behind HttpClient and MailSender, and its network thread.
//
// Who touches what: the network thread alone calls libcurl (easy and multi handles, setUp,
// collect); the game thread alone calls the transfers' callbacks, destroys transfers and
// knows the requests. They meet in Shared, under its mutex: transfers handed over to start,
// ids to cancel, transfers that ended, and lines for the log.
#include "platform/NetworkLoop.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/CurlLibrary.h"
#include "platform/Log.h"

namespace platform {

// Drives curl transfers on one multi handle and ties each to its caller's NetRequest through a
// shared slot. start() files a transfer as running or refused, poll() collects those that ended,
// and finish() runs their callbacks and frees their handles. Request and loop may go away in
// either order: the loop clears the slot's pointer to itself, and the request marks the slot
// cancelled. No lock guards the lists or slots, so requests and loop belong on one thread.
struct NetRequest::Slot {
  NetworkLoop* loop = nullptr;  // null once the transfer ended, was dropped, or the loop went
  std::uint64_t id = 0;
  bool detached = false;
  bool cancelled = false;  // the callback must not run, even if its result is already in
};

struct NetworkLoop::Entry {
  std::uint64_t id = 0;
  std::unique_ptr<Transfer> transfer;
  std::shared_ptr<NetRequest::Slot> slot;  // game thread only
  CURL* easy = nullptr;                    // network thread only
  int code = -1;
};

struct NetworkLoop::Shared {
  std::mutex mutex;
  std::condition_variable work;   // the network thread waits here while nothing runs
  std::condition_variable ended;  // waitForActivity waits here
  std::vector<std::unique_ptr<Entry>> incoming;
  std::vector<std::uint64_t> cancels;
  std::vector<std::unique_ptr<Entry>> done;
  std::vector<std::string> infoLines, errorLines;
  bool stopping = false;
  // For waking the thread out of curl_multi_poll; the thread clears it, under `wakeMutex`,
  // before the multi handle goes.
  std::mutex wakeMutex;
  CURLM* multi = nullptr;
  std::thread thread;

  void wake() {
    work.notify_one();
    std::lock_guard lock(wakeMutex);
    if (multi) curl_multi_wakeup(multi);
  }
  void setMulti(CURLM* m) {
    std::lock_guard lock(wakeMutex);
    multi = m;
  }
};

namespace {

// The library, once per process: its reason for failing is logged once, and every transfer
// then fails with it in its client's words.
struct Library {
  bool ok = false;
  std::string failure;  // for the transfers
  std::string note;     // for the log, once
};

const Library& library() {
  static Library lib;
  static std::once_flag once;
  std::call_once(once, [] {
    std::string error;
    if (!CurlLibrary::available(error)) {
      lib.failure = "libcurl is not available (" + error + ")";
      lib.note = "libcurl could not be loaded: " + error;
      return;
    }
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      lib.failure = "libcurl could not be initialised";
      lib.note = "libcurl could not be loaded: it could not be initialised";
      return;
    }
    lib.ok = true;
    lib.note = CurlLibrary::versionNote();
  });
  return lib;
}

bool takeNoteOnce() {
  static std::atomic<bool> said{false};
  return !said.exchange(true);
}

}  // namespace

// ---------------------------------------------------------------- requests

NetRequest::NetRequest(NetRequest&& other) noexcept : slot_(std::move(other.slot_)) {}

NetRequest& NetRequest::operator=(NetRequest&& other) noexcept {
  if (this != &other) {
    // Assigning over a request drops the transfer it held; the test above keeps self-assignment
    // from cancelling its own.
    cancel();
    slot_ = std::move(other.slot_);
  }
  return *this;
}

NetRequest::~NetRequest() {
  cancel();
}

void NetRequest::cancel() {
  if (!slot_) return;
  auto slot = std::move(slot_);
  if (slot->detached) return;
  slot->cancelled = true;
  if (slot->loop) slot->loop->cancel(slot->id);
  slot->loop = nullptr;
}

void NetRequest::detach() {
  if (slot_) slot_->detached = true;
  slot_.reset();
}

bool NetRequest::pending() const {
  // Already false inside the transfer's own callback, because finish() clears the pointer first.
  return slot_ && slot_->loop;
}

// ---------------------------------------------------------------- loop

// The network thread (and with it libcurl) starts with the first transfer: most runs make none
// in their first seconds, and a run that makes none never loads the library.
NetworkLoop::NetworkLoop() : shared_(std::make_shared<Shared>()) {}

NetworkLoop::~NetworkLoop() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wake();
  if (shared_->thread.joinable()) shared_->thread.join();
  for (auto* list : {&refused_, &shared_->incoming, &shared_->done})
    for (auto& e : *list)
      if (e->slot) e->slot->loop = nullptr;
}

NetRequest NetworkLoop::start(std::unique_ptr<Transfer> transfer) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->slot = std::make_shared<NetRequest::Slot>();
  entry->slot->loop = this;
  entry->slot->id = entry->id;
  entry->transfer = std::move(transfer);
  NetRequest request(entry->slot);
  ++pending_;
  if (!entry->transfer->refused.empty()) {
    refused_.push_back(std::move(entry));
    return request;
  }
  {
    std::lock_guard lock(shared_->mutex);
    shared_->incoming.push_back(std::move(entry));
    if (!shared_->thread.joinable()) shared_->thread = std::thread([this] { run(); });
  }
  shared_->wake();
  return request;
}

void NetworkLoop::cancel(std::uint64_t id) {
  if (pending_ > 0) --pending_;
  auto it =
      std::find_if(refused_.begin(), refused_.end(), [&](const auto& e) { return e->id == id; });
  if (it != refused_.end()) {
    refused_.erase(it);
    return;
  }
  {
    std::lock_guard lock(shared_->mutex);
    shared_->cancels.push_back(id);
  }
  shared_->wake();
}

void NetworkLoop::poll() {
  std::vector<std::unique_ptr<Entry>> done;
  done.swap(refused_);
  std::vector<std::string> info, errors;
  {
    std::lock_guard lock(shared_->mutex);
    for (auto& e : shared_->done) done.push_back(std::move(e));
    shared_->done.clear();
    info.swap(shared_->infoLines);
    errors.swap(shared_->errorLines);
  }
  for (const auto& line : info) log::info("{}", line);
  for (const auto& line : errors) log::error("{}", line);
  // Callbacks run after the lists are settled, so they may start or cancel transfers.
  for (auto& e : done) {
    if (e->slot->cancelled) continue;  // counted out when it was cancelled
    e->slot->loop = nullptr;
    if (pending_ > 0) --pending_;
    try {
      e->transfer->ended(e->code);
    } catch (const std::exception& ex) {
      log::error("Network: a transfer's callback failed: {}", ex.what());
    } catch (...) {
      log::error("Network: a transfer's callback failed");
    }
  }
}

void NetworkLoop::waitForActivity(int ms) {
  if (!refused_.empty() || pending_ == 0) return;
  std::unique_lock lock(shared_->mutex);
  shared_->ended.wait_for(lock, std::chrono::milliseconds(ms),
                          [&] { return !shared_->done.empty(); });
}

std::size_t NetworkLoop::pending() const {
  return pending_;
}

// ---------------------------------------------------------------- the network thread

void NetworkLoop::run() {
  Shared& s = *shared_;
  const Library& lib = library();
  CURLM* multi = lib.ok ? curl_multi_init() : nullptr;
  {
    std::lock_guard lock(s.mutex);
    if (!lib.note.empty() && takeNoteOnce())
      (lib.ok ? s.infoLines : s.errorLines).push_back(lib.note);
  }
  const std::string failure =
      lib.ok && !multi ? "libcurl could not make a transfer loop" : lib.failure;
  s.setMulti(multi);
  std::vector<std::unique_ptr<Entry>> running;

  // Hands an entry that will not run (any further) to the game thread.
  auto finish = [&](std::unique_ptr<Entry> e, std::vector<std::unique_ptr<Entry>>& out) {
    if (e->easy) {
      if (multi) curl_multi_remove_handle(multi, e->easy);
      curl_easy_cleanup(e->easy);
      e->easy = nullptr;
    }
    out.push_back(std::move(e));
  };

  for (;;) {
    std::vector<std::unique_ptr<Entry>> incoming, finished;
    std::vector<std::uint64_t> cancels;
    {
      std::unique_lock lock(s.mutex);
      if (running.empty())
        s.work.wait(lock, [&] { return s.stopping || !s.incoming.empty() || !s.cancels.empty(); });
      if (s.stopping) break;
      incoming.swap(s.incoming);
      cancels.swap(s.cancels);
    }
    for (auto& e : incoming) {
      if (!failure.empty()) {
        e->transfer->failure = failure;
        finished.push_back(std::move(e));
        continue;
      }
      e->easy = curl_easy_init();
      std::string problem = e->easy ? e->transfer->setUp(e->easy) : "libcurl made no transfer";
      if (problem.empty() && curl_multi_add_handle(multi, e->easy) != CURLM_OK)
        problem = "the transfer could not be started";
      if (!problem.empty()) {
        e->transfer->failure = problem;
        curl_easy_cleanup(e->easy);
        e->easy = nullptr;
        finished.push_back(std::move(e));
        continue;
      }
      running.push_back(std::move(e));
    }
    for (std::uint64_t id : cancels) {
      auto it =
          std::find_if(running.begin(), running.end(), [&](const auto& e) { return e->id == id; });
      if (it == running.end()) continue;  // ended already: the game thread drops its result
      finish(std::move(*it), finished);
      running.erase(it);
    }
    if (!running.empty()) {
      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(running.begin(), running.end(),
                               [&](const auto& e) { return e->easy == msg->easy_handle; });
        if (it == running.end()) continue;
        (*it)->code = static_cast<int>(msg->data.result);
        (*it)->transfer->collect((*it)->easy, (*it)->code);
        finish(std::move(*it), finished);
        running.erase(it);
      }
    }
    if (!finished.empty()) {
      std::lock_guard lock(s.mutex);
      for (auto& e : finished) s.done.push_back(std::move(e));
      s.ended.notify_all();
    }
    if (!running.empty()) {
      int events = 0;
      curl_multi_poll(multi, nullptr, 0, 1000, &events);  // curl_multi_wakeup ends it early
    }
  }
  // Stopping: what still runs goes without callbacks (the game thread destroys the rest).
  s.setMulti(nullptr);
  std::vector<std::unique_ptr<Entry>> dropped;
  for (auto& e : running) finish(std::move(e), dropped);
  if (multi) curl_multi_cleanup(multi);
  std::lock_guard lock(s.mutex);
  for (auto& e : dropped) s.done.push_back(std::move(e));
}

}  // namespace platform
