// Toasts for the player: the texts the game tells with toasts, and the persistent behaviour
// that shows a short toast through the platform's toast facility, posted to the screen's
// user-interface step as the operating system wants it. The game draws the toasts itself on
// the desktop, so the desktop counts as a platform that shows toasts; without a toast
// facility nothing is shown.
#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "platform/Toast.h"

class ToastMessage : public engine::Behaviour {
 public:
  // The texts of the game's toasts, exactly as the player reads them (all long toasts).
  static constexpr std::string_view kNotEnoughCoins = "Not Enough Coins!";
  static constexpr std::string_view kNoNetworkAvailable = "No, Network Available";
  static constexpr std::string_view kNoInternetConnection = "Sorry,No Internet Connection";
  static constexpr std::string_view kNoVideoAvailable = "Sorry,No Video Available";
  static constexpr std::string_view kRewardedAdFailed = "Rewarded Ad Failed";
  static constexpr std::string_view kRewardedVideoAdFailed = "Rewarded Video Ad Failed";

  // The persistent toast behaviour; null until the first one starts.
  static inline engine::Shared<engine::Ref<ToastMessage>> Instance{nullptr};
  // True until the first ToastMessage has registered.
  static inline engine::Shared<bool> _Isok{true};

  // The text of the toast asked for last.
  std::string toastString;
  // The screen's toast facility, fetched when a toast is asked for.
  platform::Toast::Backend* currentActivity = nullptr;

  // Shows `Message` as a short toast (for scene controls; code uses platform::Toast).
  void MyShowToastMethod(std::string Message);
  // Posts the toast to the user-interface step; the posted step keeps its own copy of the
  // text, so two quick requests show both texts.
  void showToastOnUiThread(std::string toastString);
  // Shows `toastString` as a short toast now.
  void showToast();

  void methods(engine::Methods& m) override;

 protected:
  void Start() override;

 private:
  engine::Routine posted(std::string text);
  void show(const std::string& text);
};
