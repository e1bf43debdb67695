// Toasts: short messages shown over the game for a while that go away by themselves, without
// stopping play. show() returns at once; the text is copied. Where the toast is drawn is the
// backend's business: on the desktop the game draws them itself (engine/ui/ToastQueue, set up
// by the runtime), and an Android backend can hand them to the system's toasts instead.
#pragma once

#include <string>

namespace platform {

class Toast {
 public:
  static constexpr float kShortSeconds = 2.0f;
  static constexpr float kLongSeconds = 3.5f;

  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void show(std::string text, bool longDuration) = 0;
  };

  static void show(std::string text, bool longDuration);
  // The backend that shows toasts (not owned); null: toasts are only written to the log.
  static void setBackend(Backend* backend);
  static Backend* backend();
};

}  // namespace platform
