// The buttons of the watch-video pop-up: open and close it through the scene's first pop-up
// handler, and three buttons that only say in the log what they stand for.
#pragma once

#include "engine/Behaviour.h"

class WatchVideoBtn : public engine::Behaviour {
 public:
  void OpenWatchVideoPopUp();
  void CloseWatchVideoPopUp();
  void OnClickWatchVideoFor20Coin();
  void OnClickDoubleCoin();
  void WatchVideo();

  void methods(engine::Methods& m) override;
};
