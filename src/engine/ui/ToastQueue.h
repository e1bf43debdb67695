// The desktop toast backend's state: toasts wait in a queue and are shown one at a time, in
// the order asked, each for its duration (2 s short, 3.5 s long) with a short fade in and
// out. Time is real time, advanced by the runtime every frame; drawing reads current().
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/Toast.h"

namespace engine {

class ToastQueue final : public platform::Toast::Backend {
 public:
  static constexpr float kFadeSeconds = 0.25f;

  struct Shown {
    std::string text;
    bool longDuration = false;
    float elapsed = 0;   // seconds since it appeared
    float duration = 0;  // seconds it stays in all
    // 0..1: fades in over kFadeSeconds and out over the last kFadeSeconds.
    float opacity() const;
  };

  void show(std::string text, bool longDuration) override;
  // Advances the shown toast by `realSeconds`; the next waiting one follows a finished one.
  void advance(float realSeconds);
  void clear();

  const Shown* current() const { return current_ ? &*current_ : nullptr; }
  const std::deque<Shown>& pending() const { return pending_; }

 private:
  std::optional<Shown> current_;
  std::deque<Shown> pending_;
};

}  // namespace engine
