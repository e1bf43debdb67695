// The failure guard of the operations that report their failures by mail (the shell's main
// menu and pop-ups, the locks and the advertising code). Such an operation runs its whole body
// inside the guard; when the body throws a std::exception, the guard hands the failure's
// message to the live reporter, GeneralScript::_instance->SendExceptionEmail, and the
// operation returns without finishing its body. The game carries on.
//
//   void MainMenu::ClosePanel() {
//     FailureGuard::run([&] { ...the whole body... });
//   }
//
// Most operations report with the function text "function not set". The two that name
// themselves pass their object and their method's name; the text is then built at run time
// from the object's class name: "PopupForRateUs : RateUs()".
//
//   void PopupForRateUs::RateUs() {
//     FailureGuard::run(*this, "RateUs", [&] { ...the whole body... });
//   }
//
// A step routine cannot hand its body to a function (its waits must stay in the routine), so
// it writes the guard out itself and reports from the catch:
//
//   engine::Routine AdsIdsInitializer::CheckCB_Cross_Permission() {
//     try { ...the whole body, waits included... }
//     catch (const std::exception& e) { FailureGuard::report(e.what()); }
//   }
//
// A failure while reporting (no live reporter, a failing send) is logged, never reported in
// its turn. Failures that are not std::exception are left to the runtime's own boundary,
// which logs them. Code outside these operations (activities, coins, sound, cross-promotion)
// does not use the guard, so its failures are never mailed.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

class FailureGuard {
 public:
  static constexpr std::string_view kFunctionNotSet = "function not set";

  // "Class : Method()" for the named form.
  static std::string functionText(std::string_view className, std::string_view method);
  static std::string functionText(const engine::Component& self, std::string_view method);

  // Hands one failure to the live reporter. Returns false when there was none or it failed
  // (the failure is then only logged).
  static bool report(std::string_view message, std::string_view function = kFunctionNotSet);

  // Runs `body`; a std::exception from it is reported with "function not set". Returns
  // whether the body finished.
  template <class F>
  static bool run(F&& body) {
    try {
      body();
      return true;
    } catch (const std::exception& e) {
      report(e.what());
      return false;
    }
  }

  // Runs `body`; a std::exception from it is reported under "Class : method()".
  template <class F>
  static bool run(const engine::Component& self, std::string_view method, F&& body) {
    try {
      body();
      return true;
    } catch (const std::exception& e) {
      report(e.what(), functionText(self, method));
      return false;
    }
  }
};
