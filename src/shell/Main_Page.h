// The main page: the play button, which starts the game unless the daily-reward window is
// up, the daily-reward pop-up, and the privacy, rating and exit pop-ups with the back key that
// offers rating first and exit after that (an open pop-up of another kind, such as the parental
// gate, closes first). Links go out through the parental gate.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

class Main_Page : public engine::Behaviour {
 public:
  // Every pop-up scales in and out over this time, with the tween library's default easing.
  static constexpr float kScaleSeconds = 1.f;
  static constexpr float kPrivacyShownScale = 0.81172f;

  // [0] the privacy pop-up, [1] its companion object (the privacy button).
  std::vector<engine::Ref<engine::GameObject>> privacy_policy;
  engine::Ref<engine::GameObject> Rate_us;
  engine::Ref<engine::GameObject> Exit;
  engine::Ref<engine::GameObject> RewadedPopup;
  // While this object is active the daily-reward window is up and play does not start.
  engine::Ref<engine::GameObject> cnavasbg;
  // The privacy button works only while true.
  bool isprivacy = false;
  // The back key works only while true.
  bool ispopup = false;

  // One value for the whole run; the page resets it when it starts. 0: the back key offers
  // rating; above 0: it offers exit.
  static inline engine::Shared<int> popup_value{0};

  void OnClickPlaybtn();
  // Shows the daily-reward pop-up the first time it is called on this page.
  void Reward();
  void Onclick_Cancel();

  void privacy_policyFunction();
  void Vist_Web();
  void OnclickDecline1();
  void OnClickRate_Us();
  void OnclickDecline();
  void OnClickNo();
  void OnClickyes();
  void OnClickMore_Game();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Whether the daily-reward window has a prize to claim now.
  bool DailyRewardReady() const;
  std::string link(std::string_view setting) const;
  static void scaleTo(engine::GameObject& popup, float scale);

  bool isfun = true;
};
