// The watch-video pop-up's buttons.
#include "economy/WatchVideoBtn.h"

#include <stdexcept>

#include "economy/PopUpHandler.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "platform/Log.h"

// Registers the watch-video buttons' methods by name and passes open and close on to the scene's
// PopUpHandler. The handler is looked up anew for each of those calls, so no reference to it is
// kept between presses. The other three methods write a log line and need no handler.
SALON_COMPONENT(WatchVideoBtn);

namespace {

PopUpHandler& firstPopUpHandler() {
  // Searches by type instead of reading PopUpHandler::Instance. A null result ends in the
  // exception below, so callers use the returned reference unchecked.
  auto* handler = engine::findObjectOfType<PopUpHandler>();
  if (!handler)
    throw std::runtime_error("the scene has no PopUpHandler for the watch-video pop-up");
  return *handler;
}

}  // namespace

void WatchVideoBtn::methods(engine::Methods& m) {
  m("OpenWatchVideoPopUp", &WatchVideoBtn::OpenWatchVideoPopUp);
  m("CloseWatchVideoPopUp", &WatchVideoBtn::CloseWatchVideoPopUp);
  m("OnClickWatchVideoFor20Coin", &WatchVideoBtn::OnClickWatchVideoFor20Coin);
  m("OnClickDoubleCoin", &WatchVideoBtn::OnClickDoubleCoin);
  m("WatchVideo", &WatchVideoBtn::WatchVideo);
}

void WatchVideoBtn::OpenWatchVideoPopUp() {
  firstPopUpHandler().OpenWatchVideoPopUP();
}

void WatchVideoBtn::CloseWatchVideoPopUp() {
  firstPopUpHandler().CloseWatchVideoPopUP();
}

void WatchVideoBtn::OnClickWatchVideoFor20Coin() {
  platform::log::info("Pass earn 20 coin method here");
}

void WatchVideoBtn::OnClickDoubleCoin() {
  platform::log::info("call fuc for double Coin with Vide Watch");
}

void WatchVideoBtn::WatchVideo() {
  platform::log::info("Call watch video fun here");
}
