// Counting the rest down on the timer.
#include "activities/facial/RestCountdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/Required.h"

// Label and ring are both worked out each frame from the time since OnEnable, so there is no
// running counter to keep in step.
SALON_COMPONENT(RestCountdown);

void RestCountdown::fields(engine::Fields& f) {
  f("seconds", seconds);
  f("label", label);
  f("ring", ring);
}

void RestCountdown::OnEnable() {
  shownAt_ = engine::Time::time();
  show();
}

void RestCountdown::Update() {
  show();
}

int RestCountdown::shownSeconds() const {
  const float left = seconds - (engine::Time::time() - shownAt_);
  // Rounding up makes 2.3 s left read 3. The small subtraction keeps 5.00005 from reading 6, and
  // the floor of 1 holds after time runs out.
  return std::max(1, static_cast<int>(std::ceil(left - 1e-4f)));
}

void RestCountdown::show() {
  const float left = std::clamp(seconds - (engine::Time::time() - shownAt_), 0.f, seconds);
  std::string text = std::to_string(shownSeconds());
  engine::Text& t = required(label, "label");
  if (t.text != text) t.text = text;
  // A zero duration gives an empty ring instead of a division by zero.
  required(ring, "ring").setFillAmount(seconds > 0 ? left / seconds : 0.f);
}
