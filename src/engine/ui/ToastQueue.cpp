// Toast queueing and timing.
#include "engine/ui/ToastQueue.h"

#include <algorithm>

namespace engine {

float ToastQueue::Shown::opacity() const {
  float in = elapsed / kFadeSeconds, out = (duration - elapsed) / kFadeSeconds;
  return std::clamp(std::min(in, out), 0.f, 1.f);
}

void ToastQueue::show(std::string text, bool longDuration) {
  Shown s;
  s.text = std::move(text);
  s.longDuration = longDuration;
  s.duration = longDuration ? platform::Toast::kLongSeconds : platform::Toast::kShortSeconds;
  if (current_)
    pending_.push_back(std::move(s));
  else
    current_ = std::move(s);
}

void ToastQueue::advance(float realSeconds) {
  if (!current_) return;
  current_->elapsed += realSeconds;
  // A little slack so that a duration made of whole frames ends on its last frame.
  if (current_->elapsed + 1e-4f < current_->duration) return;
  current_.reset();
  if (!pending_.empty()) {
    current_ = std::move(pending_.front());
    pending_.pop_front();
  }
}

void ToastQueue::clear() {
  current_.reset();
  pending_.clear();
}

}  // namespace engine
