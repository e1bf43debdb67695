// The multi-interface loop behind HttpClient and MailSender.
#include "platform/NetworkLoop.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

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

// Owns the transfer, but the curl handle inside is a raw pointer that must be cleaned up before
// the entry is destroyed.
struct NetworkLoop::Entry {
  std::uint64_t id = 0;
  std::unique_ptr<Transfer> transfer;
  std::shared_ptr<NetRequest::Slot> slot;
  int code = 0;
};

namespace {
void initCurlOnce() {
  static std::once_flag once;
  // If the initialisation throws, the flag stays unset and the next transfer tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw std::runtime_error("libcurl could not be initialised");
  });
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
  // Emptying slot_ first makes a second cancel() do nothing, and the local pointer keeps the slot
  // alive while the loop erases its entry.
  auto slot = std::move(slot_);
  if (slot->detached) return;
  // Needed when poll() has already moved the entry out of the lists: the loop then finds no such
  // id, and this flag alone stops the callback.
  slot->cancelled = true;
  if (slot->loop) slot->loop->cancel(slot->id);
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

// libcurl (and the TLS library under it) starts with the first transfer: most runs make none
// in their first seconds, and the game's start does not wait for it.
NetworkLoop::NetworkLoop() = default;

void* NetworkLoop::multi() {
  if (!multi_) {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl could not make a transfer loop");
  }
  return multi_;
}

NetworkLoop::~NetworkLoop() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto* list : {&running_, &refused_})
    for (auto& e : *list) {
      // Requests that outlive the loop must not call back into it.
      if (e->slot) e->slot->loop = nullptr;
      // Refused entries were never added to the multi handle. Running ones must leave it before
      // their cleanup, and the multi handle goes last.
      if (list == &running_) curl_multi_remove_handle(multi, static_cast<CURL*>(e->transfer->easy));
      curl_easy_cleanup(static_cast<CURL*>(e->transfer->easy));
    }
  if (multi) curl_multi_cleanup(multi);
}

NetRequest NetworkLoop::start(std::unique_ptr<Transfer> transfer) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->slot = std::make_shared<NetRequest::Slot>();
  entry->slot->loop = this;
  entry->slot->id = entry->id;
  entry->transfer = std::move(transfer);
  NetRequest request(entry->slot);
  auto* easy = static_cast<CURL*>(entry->transfer->easy);
  if (entry->transfer->refused.empty()) {
    if (!easy) {
      entry->transfer->refused = "the transfer could not be set up";
    } else {
      // A libcurl that cannot start becomes a refusal, so the caller hears of it through the
      // callback and not as an exception.
      try {
        if (curl_multi_add_handle(static_cast<CURLM*>(multi()), easy) != CURLM_OK)
          entry->transfer->refused = "the transfer could not be started";
      } catch (const std::runtime_error& e) {
        entry->transfer->refused = e.what();
      }
    }
  }
  if (entry->transfer->refused.empty())
    running_.push_back(std::move(entry));
  else
    refused_.push_back(std::move(entry));
  return request;
}

void NetworkLoop::poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Entry>> done;
  // Taking the list now means that a transfer refused during a callback waits for the next poll.
  done.swap(refused_);
  for (auto& e : done) e->code = -1;
  if (!running_.empty()) {
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(running_.begin(), running_.end(),
                             [&](const auto& e) { return e->transfer->easy == msg->easy_handle; });
      if (it == running_.end()) continue;
      curl_multi_remove_handle(multi, msg->easy_handle);
      (*it)->code = static_cast<int>(msg->data.result);
      done.push_back(std::move(*it));
      running_.erase(it);
    }
  }
  finish(std::move(done));
}

void NetworkLoop::finish(std::vector<std::unique_ptr<Entry>> done) {
  // Callbacks run after the loop's lists are settled, so they may start or cancel transfers.
  for (auto& e : done) {
    e->slot->loop = nullptr;
    // Tested at each entry's turn, so one callback can still cancel a later one of the same batch.
    if (!e->slot->cancelled) {
      // A throwing callback must not keep the remaining entries from their callbacks and cleanup.
      try {
        e->transfer->ended(e->code);
      } catch (const std::exception& ex) {
        log::error("Network: a transfer's callback failed: {}", ex.what());
      } catch (...) {
        log::error("Network: a transfer's callback failed");
      }
    }
    curl_easy_cleanup(static_cast<CURL*>(e->transfer->easy));
    e->transfer->easy = nullptr;
  }
}

void NetworkLoop::cancel(std::uint64_t id) {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto* list : {&running_, &refused_}) {
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& e) { return e->id == id; });
    if (it == list->end()) continue;
    (*it)->slot->loop = nullptr;
    auto* easy = static_cast<CURL*>((*it)->transfer->easy);
    if (list == &running_) curl_multi_remove_handle(multi, easy);
    // The handle goes before the entry, since it may point into the transfer that erase()
    // destroys.
    curl_easy_cleanup(easy);
    list->erase(it);
    return;
  }
}

void NetworkLoop::waitForActivity(int ms) {
  // A refused transfer can be delivered at once, so there is nothing to wait for. With something
  // running, the multi handle is sure to exist.
  if (!refused_.empty() || running_.empty()) return;
  int events = 0;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, &events);
}

std::size_t NetworkLoop::pending() const {
  return running_.size() + refused_.size();
}

}  // namespace platform
