// The game's network transfers on libcurl's multi interface. libcurl runs on a network thread
// of the loop's own, started with the first transfer: loading the library, the TLS handshakes
// against the system's certificates and the decoding of compressed bodies take tens of
// milliseconds at a time, which no frame may wait for. poll() is called once a frame on the
// game thread; it only takes the transfers that ended and calls their callbacks. A callback
// therefore always runs on the game thread, in a frame after the one that started its
// transfer, even when the transfer fails before it begins (a refused address).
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

  // Calls the callbacks of the transfers that ended; never waits. Callbacks may start new
  // transfers.
  void poll();
  // Waits up to `ms` milliseconds for a transfer to end (or returns at once when nothing
  // runs). For tools and tests that drive frames in a tight loop; the game never calls it.
  void waitForActivity(int ms);
  // Transfers running or with a callback still to come.
  std::size_t pending() const;

  // One transfer as the clients (HttpClient, MailSender) set it up. The loop owns it from
  // start() on. setUp() and collect() run on the network thread, ended() on the game thread,
  // never at the same time.
  class Transfer {
   public:
    virtual ~Transfer() = default;
    // Set by the client when it refuses the transfer before it starts: `ended` gets -1 and
    // the client says why with this text.
    std::string refused;
    // Set by the loop when the transfer never ran: libcurl is missing, or a rule could not
    // be set (setUp's answer). `ended` gets -1 and the client puts this into its own words.
    std::string failure;
    // Configures the curl easy handle `easy`; the text of the first rule that could not be
    // set, or empty.
    virtual std::string setUp(void* easy) = 0;
    // Reads what the client needs of the ended transfer (its status, where it was sent)
    // before the handle goes.
    virtual void collect(void* easy, int curlCode) {}
    // Called once with curl's result code (0 for success) when the transfer ends.
    virtual void ended(int curlCode) = 0;
  };
  NetRequest start(std::unique_ptr<Transfer> transfer);

 private:
  struct Entry;
  struct Shared;
  void cancel(std::uint64_t id);
  void run();  // the network thread
  friend class NetRequest;

  std::shared_ptr<Shared> shared_;
  std::vector<std::unique_ptr<Entry>> refused_;  // delivered at the next poll
  std::uint64_t nextId_ = 1;
  std::size_t pending_ = 0;
};

}  // namespace platform
