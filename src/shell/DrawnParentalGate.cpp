// Opening the parental gate's pop-up.
#include "shell/DrawnParentalGate.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "shell/ParentalGatePopup.h"

void DrawnParentalGate::ask(std::function<void()> onPassed) {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (!rt) {
    platform::log::error("parental gate: the game is not running; the request is dropped");
    return;
  }
  if (!rt->settings().getBool(kEnabledSetting, true)) {
    onPassed();
    return;
  }
  if (rt->findObjectOfType<ParentalGatePopup>()) {
    platform::log::info("parental gate: already open; this request is dropped");
    return;
  }
  engine::GameObject* gate = rt->instantiate(engine::Prefab{kTemplate});
  ParentalGatePopup* popup = gate ? gate->getComponent<ParentalGatePopup>() : nullptr;
  if (!popup) {
    platform::log::error("parental gate: the template {} has no ParentalGatePopup", kTemplate);
    return;
  }
  popup->Ask(std::move(onPassed));
}
