// The share button.
#include "diagnostics/ShareScreen.h"

#include "diagnostics/GeneralScript.h"
#include "engine/Registry.h"
#include "platform/Log.h"

SALON_COMPONENT(ShareScreen);

void ShareScreen::methods(engine::Methods& m) {
  m("ShareScreenShot", &ShareScreen::ShareScreenShot);
}

void ShareScreen::ShareScreenShot() {
  GeneralScript* service = GeneralScript::_instance.get().get();
  if (!service) {
    // A scene started on its own (--scene) has no start-up objects.
    platform::log::error("share: no share service is running (the start-up scene holds it)");
    return;
  }
  service->TakeScreenShot(nullptr, nullptr);
}
