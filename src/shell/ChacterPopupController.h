// The expandable character menu of the activity scenes: a toggle that opens and closes a
// row of buttons (among them the two sound buttons). Each opening or closing animation takes
// 0.3 s, during which the toggle does not respond.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

class ChacterPopupController : public engine::Behaviour {
 public:
  // Animator of the toggle; the same object carries the toggle button.
  engine::Ref<engine::Animator> Icon;
  std::vector<engine::Ref<engine::Button>> CharButtons;
  // Shown while the menu is open.
  std::vector<engine::Ref<engine::GameObject>> btnarray;
  engine::Ref<engine::GameObject> soundoffbtn;
  engine::Ref<engine::GameObject> soundonbtn;

  void OpenSelectingOfCheracters();
  void ButtonControll(bool status);
  void DisableAllPanel();
  // End of the opening or closing animation: the toggle responds again.
  void DefualtStateOfAnim();
  // End of the closing animation: the menu's objects go.
  void wait();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 private:
  engine::Button& toggleButton() const;

  // True while closed: the next press opens.
  bool Isopen = true;
};
