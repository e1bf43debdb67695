// The game's network transfers on libcurl's multi interface. Nothing here waits: poll() is
// called once a frame on the game thread, moves every transfer as far as it can go without
// blocking, and calls the callbacks of the transfers that ended. A callback therefore always
// runs on the game thread, in a frame after the one that started its transfer, even when the
// transfer fails before it begins (a refused address).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class NetworkLoop;

// The caller's hold on one transfer. Dropping it (or cancel()) drops the transfer and its
// callback never runs, so a callback may safely capture what lives beside its request;
// detach() lets the transfer run to its end on its own instead.
class [[nodiscard]] NetRequest {
 public:
  NetRequest() = default;
  NetRequest(NetRequest&& other) noexcept;
  NetRequest& operator=(NetRequest&& other) noexcept;
  NetRequest(const NetRequest&) = delete;
  NetRequest& operator=(const NetRequest&) = delete;
  ~NetRequest();

  void cancel();
  void detach();
  // True while the transfer runs or its callback is still to come.
  bool pending() const;

 private:
  friend class NetworkLoop;
  struct Slot;
  explicit NetRequest(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<Slot> slot_;
};

class NetworkLoop {
 public:
  NetworkLoop();
  ~NetworkLoop();  // drops every transfer that is still running, without callbacks
  NetworkLoop(const NetworkLoop&) = delete;
  NetworkLoop& operator=(const NetworkLoop&) = delete;

  // One pass over every transfer; never waits. Callbacks started by it may start new
  // transfers: those move from the next poll on.
  void poll();
  // Waits up to `ms` milliseconds for network activity (or returns at once when nothing
  // runs). For tools and tests that drive frames in a tight loop; the game never calls it.
  void waitForActivity(int ms);
  // Transfers running or with a callback still to come.
  std::size_t pending() const;

  // One transfer as the clients (HttpClient, MailSender) set it up. The loop owns the curl
  // handle from start() on; `ended` receives curl's result code and runs on the game thread.
  class Transfer {
   public:
    virtual ~Transfer() = default;
    // The curl easy handle, made and configured by the client.
    void* easy = nullptr;
    // Set when the client refuses the transfer before it starts: `ended` gets this text.
    std::string refused;
    // Called once with curl's result code (0 for success) when the transfer ends.
    virtual void ended(int curlCode) = 0;
  };
  NetRequest start(std::unique_ptr<Transfer> transfer);

 private:
  struct Entry;
  void finish(std::vector<std::unique_ptr<Entry>> done);
  void cancel(std::uint64_t id);
  void* multi();  // made on first use
  friend class NetRequest;

  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Entry>> running_;
  std::vector<std::unique_ptr<Entry>> refused_;  // delivered at the next poll
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
