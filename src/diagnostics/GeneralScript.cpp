// The exception reporter: registration, the log hook and the report mails.
#include "diagnostics/GeneralScript.h"

#include <spdlog/fmt/fmt.h>

#include "engine/GameObject.h"
#include "engine/NetworkSystem.h"
#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "platform/InstallId.h"
#include "platform/MailSender.h"
#include "platform/Settings.h"

SALON_COMPONENT(GeneralScript);

void GeneralScript::methods(engine::Methods& m) {
  m("SendEmail", &GeneralScript::SendEmail);
}

void GeneralScript::Awake() {
  // The earlier reporter stays while it lives; one destroyed with its scene reads null.
  GeneralScript* live = _instance.get().get();
  if (live && live != this) return;
  _instance = engine::Ref<GeneralScript>(this);
  // The reporter sits on an object of the start-up scene and serves the whole run.
  gameObject().runtime().dontDestroyOnLoad(gameObject());
}

void GeneralScript::Start() {
  isExceptionHandlingSetup = false;
  if (!isExceptionHandlingSetup) {
    isExceptionHandlingSetup = true;
    if (logHook_) platform::log::removeHook(logHook_);
    logHook_ = platform::log::addHook([this](platform::log::Level level, std::string_view text) {
      HandleException(text, {}, level);
    });
  }
}

void GeneralScript::OnDestroy() {
  if (logHook_) platform::log::removeHook(logHook_);
  logHook_ = 0;
}

void GeneralScript::HandleException(std::string_view, std::string_view, platform::log::Level) {}

void GeneralScript::SendExceptionEmail(std::string exception, std::string function) {
  SendEmail(function + "\n" + exception);
}

void GeneralScript::SendEmail(std::string Exception) {
  startRoutine(Sending(Exception + "\n" + deviceLines(currentDevice())));
}

engine::Routine GeneralScript::Sending(std::string errorMessage) {
  const auto settings = platform::MailSettings::fromSettings(gameObject().runtime().settings());
  if (!settings.complete()) {
    platform::log::info("Exception report not mailed (mail settings incomplete: {}):\n{}",
                        settings.missing(), errorMessage);
  } else {
    platform::MailSender sender(engine::network(), settings);
    // The send belongs to the network loop, not to this routine: it ends by itself even if
    // this reporter goes, and a failure is only logged, so the game never waits on it.
    sender
        .send(std::move(errorMessage),
              [](platform::MailResult result) {
                if (!result.ok())
                  platform::log::error("Exception report dropped: {}", result.error);
              })
        .detach();
  }
  co_await engine::nextFrame();
}

std::string GeneralScript::deviceLines(const Device& d) {
  const platform::DeviceInfo& i = d.info;
  std::string out;
  out += i.deviceModel + ": deviceModel\n";
  out += i.deviceName + " : deviceName\n";
  out += i.deviceType + ": deviceType\n";
  out += d.uniqueId + "\n";
  out += i.operatingSystem + ": operatingSystem\n";
  out += fmt::format("{} : systemMemorySize\n", i.systemMemorySize);
  out += fmt::format("{} : processorCount\n", i.processorCount);
  out += i.processorType + ": processorType\n";
  out += fmt::format("{} : currentResolution.width\n", d.width);
  out += fmt::format("{} : currentResolution.height\n", d.height);
  out += fmt::format("{}\n", d.dpi);
  out += d.fullScreen ? "True\n" : "False\n";
  out += i.graphicsDeviceName + " : graphicsDeviceName\n";
  out += i.graphicsDeviceVendor + " : graphicsDeviceVendor\n";
  out += fmt::format("{} : graphicsMemorySize\n", i.graphicsMemorySize);
  out += fmt::format("{}", i.maxTextureSize);
  return out;
}

GeneralScript::Device GeneralScript::currentDevice() {
  engine::Runtime& rt = engine::Runtime::current();
  Device d;
  d.info = platform::DeviceInfo::collect();
  d.uniqueId = platform::InstallId::get(rt.options().dataDir);
  // The display's mode where a display is open, else the game's own screen (headless).
  d.width = d.info.displayWidth ? d.info.displayWidth : engine::Screen::width();
  d.height = d.info.displayHeight ? d.info.displayHeight : engine::Screen::height();
  d.dpi = engine::Screen::dpi();
  if (auto* renderer = rt.system<engine::Renderer>(); renderer && renderer->active())
    d.fullScreen = renderer->fullscreen();
  return d;
}
