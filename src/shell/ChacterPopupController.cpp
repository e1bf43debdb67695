// The expandable character menu.
#include "shell/ChacterPopupController.h"

#include <stdexcept>

#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "sound/Sound_Script.h"

// Opens and closes the menu in two steps. A press on the toggle sets an animator flag, switches
// the buttons and locks the toggle; 0.3 s later DefualtStateOfAnim clears the flags and unlocks
// it, and after a closing, wait hides the objects. Isopen decides which way the next press goes.
SALON_COMPONENT(ChacterPopupController);

namespace {
constexpr float kAnimationTime = 0.3f;
}

void ChacterPopupController::fields(engine::Fields& f) {
  f("Icon", Icon);
  f("CharButtons", CharButtons);
  f("btnarray", btnarray);
  f("soundoffbtn", soundoffbtn);
  f("soundonbtn", soundonbtn);
}

// wait and DefualtStateOfAnim are started through invoke by these names, so a rename must change
// both places.
void ChacterPopupController::methods(engine::Methods& m) {
  m("OpenSelectingOfCheracters", &ChacterPopupController::OpenSelectingOfCheracters);
  m("ButtonControll", &ChacterPopupController::ButtonControll);
  m("DisableAllPanel", &ChacterPopupController::DisableAllPanel);
  m("DefualtStateOfAnim", &ChacterPopupController::DefualtStateOfAnim);
  m("wait", &ChacterPopupController::wait);
}

engine::Button& ChacterPopupController::toggleButton() const {
  engine::Button* button = required(Icon, "Icon").gameObject().getComponent<engine::Button>();
  if (!button) throw std::runtime_error("Icon has no toggle button");
  return *button;
}

void ChacterPopupController::OpenSelectingOfCheracters() {
  engine::Animator& icon = required(Icon, "Icon");
  if (Isopen) {
    icon.setBool("Open", true);
    ButtonControll(true);
    for (const auto& object : btnarray) required(object, "btnarray").setActive(true);
    // Comes after the loop, which may have switched on both sound buttons; one of the two is left
    // showing.
    const bool muted = Sound_Script::StoredMuted();
    required(soundoffbtn, "soundoffbtn").setActive(muted);
    required(soundonbtn, "soundonbtn").setActive(!muted);
    Isopen = false;
  } else {
    icon.setBool("Close", true);
    ButtonControll(false);
    // The menu's objects stay until the closing animation has played.
    invoke("wait", kAnimationTime);
    Isopen = true;
  }
  invoke("DefualtStateOfAnim", kAnimationTime);
  // Locked for as long as the invoked calls are pending, so a new opening cannot begin and then
  // lose its objects to the earlier closing's wait.
  toggleButton().setInteractable(false);
}

void ChacterPopupController::ButtonControll(bool status) {
  for (const auto& button : CharButtons) required(button, "CharButtons").setEnabled(status);
}

void ChacterPopupController::DisableAllPanel() {
  ButtonControll(false);
}

void ChacterPopupController::DefualtStateOfAnim() {
  engine::Animator& icon = required(Icon, "Icon");
  // Both flags are cleared, or the next press would leave Open and Close true together.
  icon.setBool("Open", false);
  icon.setBool("Close", false);
  toggleButton().setInteractable(true);
}

void ChacterPopupController::wait() {
  for (const auto& object : btnarray) required(object, "btnarray").setActive(false);
}
