// The persistent short-toast behaviour.
#include "diagnostics/ToastMessage.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "platform/Log.h"

// Shows short toasts through the platform. A request passes the backend check, is remembered in
// toastString and goes to a routine that waits one frame before show; showToast skips that wait
// and repeats the text remembered last.
SALON_COMPONENT(ToastMessage);

void ToastMessage::methods(engine::Methods& m) {
  m("MyShowToastMethod", &ToastMessage::MyShowToastMethod);
  m("showToast", &ToastMessage::showToast);
}

void ToastMessage::Start() {
  if (Instance.get() || !_Isok) return;
  gameObject().runtime().dontDestroyOnLoad(gameObject());
  Instance = engine::Ref<ToastMessage>(this);
  _Isok = false;
}

void ToastMessage::MyShowToastMethod(std::string Message) {
  if (!platform::Toast::backend()) return;  // this platform shows no toasts
  showToastOnUiThread(std::move(Message));
}

void ToastMessage::showToastOnUiThread(std::string toastString) {
  currentActivity = platform::Toast::backend();
  this->toastString = toastString;
  startRoutine(posted(std::move(toastString)));
}

engine::Routine ToastMessage::posted(std::string text) {
  co_await engine::nextFrame();
  // Uses the routine's own copy, because toastString may already hold a newer request's text after
  // the wait.
  show(text);
}

void ToastMessage::showToast() {
  show(toastString);
}

void ToastMessage::show(const std::string& text) {
  platform::log::info("Running on UI thread");
  // Checked again here, since showToast arrives without an earlier check.
  if (!platform::Toast::backend()) return;
  platform::Toast::show(text, false);
}
