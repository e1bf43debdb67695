// The main page: the play button, which starts the game unless the daily-reward window is
// up, and the daily-reward pop-up. The privacy, rating and exit pop-ups live on this page
// too; their fields are bound here so the page's scene can carry them.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

class Main_Page : public engine::Behaviour {
 public:
  // [0] the privacy pop-up, [1] its companion object.
  std::vector<engine::Ref<engine::GameObject>> privacy_policy;
  engine::Ref<engine::GameObject> Rate_us;
  engine::Ref<engine::GameObject> Exit;
  engine::Ref<engine::GameObject> RewadedPopup;
  // While this object is active the daily-reward window is up and play does not start.
  engine::Ref<engine::GameObject> cnavasbg;
  bool isprivacy = false;
  bool ispopup = false;

  // One value for the whole run; the page resets it when it starts.
  static inline engine::Shared<int> popup_value{0};

  void OnClickPlaybtn();
  // Shows the daily-reward pop-up the first time it is called on this page.
  void Reward();
  void Onclick_Cancel();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;

 private:
  // Whether the daily-reward window has a prize to claim now.
  bool DailyRewardReady() const;

  bool isfun = true;
};
