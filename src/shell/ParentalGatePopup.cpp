// The parental gate's sum and number buttons.
#include "shell/ParentalGatePopup.h"

#include <spdlog/fmt/fmt.h>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

SALON_COMPONENT(ParentalGatePopup);

void ParentalGatePopup::fields(engine::Fields& f) {
  f("question", question);
  f("answer", answer);
}

void ParentalGatePopup::methods(engine::Methods& m) {
  m("Digit", &ParentalGatePopup::Digit);
  m("Erase", &ParentalGatePopup::Erase);
  m("Close", &ParentalGatePopup::Close);
}

void ParentalGatePopup::Ask(std::function<void()> onPassed) {
  onPassed_ = std::move(onPassed);
  newQuestion();
}

void ParentalGatePopup::newQuestion() {
  std::uniform_int_distribution<int> pick(kLowest, kHighest);
  left_ = pick(random_);
  right_ = pick(random_);
  typed_.clear();
  required(question, "question").text = fmt::format("{} \u00d7 {} = ?", left_, right_);
  showTyped();
}

void ParentalGatePopup::showTyped() {
  const std::size_t digits = std::to_string(expected()).size();
  std::string shown = typed_;
  while (shown.size() < digits) shown += '_';
  required(answer, "answer").text = shown;
}

void ParentalGatePopup::Digit(int digit) {
  if (digit < 0 || digit > 9 || !onPassed_) return;
  typed_ += char('0' + digit);
  const std::string want = std::to_string(expected());
  if (typed_.size() < want.size()) {
    showTyped();
    return;
  }
  if (typed_ != want) {
    platform::log::info("parental gate: wrong answer, a new sum is asked");
    newQuestion();
    return;
  }
  std::function<void()> passed = std::move(onPassed_);
  onPassed_ = nullptr;
  engine::destroy(&gameObject());
  passed();
}

void ParentalGatePopup::Erase() {
  if (typed_.empty()) return;
  typed_.pop_back();
  showTyped();
}

void ParentalGatePopup::Close() {
  onPassed_ = nullptr;
  engine::destroy(&gameObject());
}
