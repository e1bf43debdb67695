// The parental gate's pop-up: before the game sends the player out of it (a link, the share
// sheet) it asks a multiplication of two numbers from 3 to 9, answered on number buttons. A
// young child cannot answer it by chance, and a wrong answer gives a new sum and lets nothing
// through. The pop-up is a template (prefab:ParentalGate) put over the current scene; closing
// it (its close button or the back key) drops what was asked.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class Text;
}

class ParentalGatePopup : public engine::Behaviour {
 public:
  static constexpr int kLowest = 3, kHighest = 9;

  engine::Ref<engine::Text> question;
  engine::Ref<engine::Text> answer;

  // Shows a new sum; `onPassed` runs once, after a right answer.
  void Ask(std::function<void()> onPassed);
  // A number button (0 to 9).
  void Digit(int digit);
  // Takes back the last digit typed.
  void Erase();
  void Close();

  int expected() const { return left_ * right_; }
  const std::string& typed() const { return typed_; }

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 private:
  void newQuestion();
  void showTyped();

  std::function<void()> onPassed_;
  std::mt19937 random_{std::random_device{}()};
  int left_ = 0, right_ = 0;
  std::string typed_;
};
