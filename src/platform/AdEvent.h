// The callback lists of the ad network SDKs: a game adapter adds its handlers to an event and
// removes them by the number it got back, and the SDK binding calls them all, in the order they
// were added. Bindings call them on the game thread only, in a frame after the call that caused
// them (see AdNetworks.h). A handler may add or remove handlers while the event runs: the call
// goes to the handlers there were when it began.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int add(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  std::size_t size() const { return handlers_.size(); }
  void emit(Args... args) const {
    const auto now = handlers_;
    for (const auto& entry : now) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

// An SDK question to the game ("may this ad be shown now?"): true unless a handler says no.
template <class... Args>
class AdQuery {
 public:
  using Handler = std::function<bool(Args...)>;

  int add(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  std::size_t size() const { return handlers_.size(); }
  bool ask(Args... args) const {
    const auto now = handlers_;
    bool yes = true;
    for (const auto& entry : now) yes = entry.second(args...) && yes;
    return yes;
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

}  // namespace platform
