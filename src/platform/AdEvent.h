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

// The handlers of one event or question, in the order they were added.
template <class Signature>
class AdHandlers {
 public:
  using Handler = std::function<Signature>;

  int add(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  std::size_t size() const { return handlers_.size(); }

 protected:
  // The handlers there are now: a handler may add or remove others while a call runs.
  std::vector<std::pair<int, Handler>> now() const { return handlers_; }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

template <class... Args>
class AdEvent : public AdHandlers<void(Args...)> {
 public:
  void emit(Args... args) const {
    for (const auto& entry : this->now()) entry.second(args...);
  }
};

// An SDK question to the game ("may this ad be shown now?"): true unless a handler says no.
template <class... Args>
class AdQuery : public AdHandlers<bool(Args...)> {
 public:
  bool ask(Args... args) const {
    bool yes = true;
    for (const auto& entry : this->now()) yes = entry.second(args...) && yes;
    return yes;
  }
};

}  // namespace platform
