// The exception reporter: registration, the log hook and the report mails.
#include "diagnostics/GeneralScript.h"

#include <spdlog/fmt/fmt.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/NetworkSystem.h"
#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "platform/InstallId.h"
#include "platform/MailSender.h"
#include "platform/Settings.h"

// Runs two services on one object that outlives its scene: failure reports and picture sharing. A
// report goes from SendExceptionEmail to SendEmail, which adds the device lines, and on to
// Sending, which mails or logs it. A share goes from TakeScreenShot through the ScreenShot routine
// to SaveImageForSharing and ShareImage, leaving its stamp, picture, path and request in members
// on the way. Awake registers the instance that callers reach through _instance.
SALON_COMPONENT(GeneralScript);

void GeneralScript::methods(engine::Methods& m) {
  m("SendEmail", &GeneralScript::SendEmail);
  m("ShareImage", &GeneralScript::ShareImage);
}

void GeneralScript::Awake() {
  // The earlier reporter stays while it lives; one destroyed with its scene reads null.
  GeneralScript* live = _instance.get().get();
  // A later copy returns here, so it neither takes over _instance nor is kept across scenes.
  if (live && live != this) return;
  _instance = engine::Ref<GeneralScript>(this);
  // The reporter sits on an object of the start-up scene and serves the whole run.
  gameObject().runtime().dontDestroyOnLoad(gameObject());
}

void GeneralScript::Start() {
  isExceptionHandlingSetup = false;
  if (!isExceptionHandlingSetup) {
    isExceptionHandlingSetup = true;
    // An earlier hook goes first: its id is about to be overwritten, and OnDestroy could no longer
    // remove it.
    if (logHook_) platform::log::removeHook(logHook_);
    logHook_ = platform::log::addHook([this](platform::log::Level level, std::string_view text) {
      HandleException(text, {}, level);
    });
  }
}

void GeneralScript::OnDestroy() {
  // The hook's lambda holds a bare `this`, so it must not outlive the reporter. An id of 0 means
  // no hook is installed.
  if (logHook_) platform::log::removeHook(logHook_);
  logHook_ = 0;
}

void GeneralScript::HandleException(std::string_view, std::string_view, platform::log::Level) {}

void GeneralScript::SendExceptionEmail(std::string exception, std::string function) {
  // The arguments come exception first, but the text puts the function on top: "disk full" with
  // "function not set" gives "function not set", then "disk full".
  SendEmail(function + "\n" + exception);
}

void GeneralScript::SendEmail(std::string Exception) {
  // The device details are gathered before the routine starts, so they describe the moment of the
  // report.
  startRoutine(Sending(Exception + "\n" + deviceLines(currentDevice())));
}

engine::Routine GeneralScript::Sending(std::string errorMessage) {
  // Read anew for each report, so changed mail settings count from the next one on.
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
  // The routine's one wait, reached by both branches; it lasts a frame and says nothing about
  // whether the mail has gone out.
  co_await engine::nextFrame();
}

// The id, the dpi, the full-screen flag and the texture size carry no label, so a reader knows
// them only by their place: fourth, eleventh, twelfth and sixteenth. Moving or adding an entry
// changes what those places mean.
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
  // Without an active renderer the flag keeps its default, and the report says "False".
  if (auto* renderer = rt.system<engine::Renderer>(); renderer && renderer->active())
    d.fullScreen = renderer->fullscreen();
  return d;
}

// ---- sharing ----

std::string GeneralScript::timeStamp(const engine::LocalTime& time) {
  using namespace std::chrono;
  // The wall clock of the zone the time was read in.
  const auto wall = time.sinceEpoch() + duration_cast<engine::LocalTime::Ticks>(time.offset());
  // Splits the wall time at midnight: 2024-03-05 14:07:09 gives the day 2024-03-05 and a rest of
  // 14 h 7 min 9 s for the clock.
  const auto day = floor<days>(wall);
  const year_month_day date{sys_days{day}};
  const hh_mm_ss clock{duration_cast<seconds>(wall - day)};
  return fmt::format("{}{}{}_{}{}{}", int(date.year()), unsigned(date.month()),
                     unsigned(date.day()), clock.hours().count(), clock.minutes().count(),
                     clock.seconds().count());
}

void GeneralScript::TakeScreenShot(engine::GameObject* objectToTempHide,
                                   engine::GameObject* objectToShowOnScreenShot) {
  if (capturing_) {
    platform::log::info("share: a capture is already running; this tap is ignored");
    return;
  }
  // Stamped at the tap, not at the write, so the file name carries the time the player pressed.
  currentDateTime = engine::Time::localNow();
  fileNameByDate = timeStamp(currentDateTime);
  // The objects travel as Refs because the routine waits twice; one destroyed meanwhile reads null
  // and is skipped when the routine looks again.
  startRoutine(ScreenShot(engine::Ref<engine::GameObject>(objectToTempHide),
                          engine::Ref<engine::GameObject>(objectToShowOnScreenShot)));
}

engine::Routine GeneralScript::ScreenShot(
    engine::Ref<engine::GameObject> objectToTempHide,
    engine::Ref<engine::GameObject> objectToShowOnScreenShot) {
  // Cleared however the routine ends (a finished share, a failure, the reporter switched off).
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(capturing_);

  if (auto* o = objectToTempHide.get()) o->setActive(false);
  // Both switches come before the first wait, so they are in force when the frame is captured.
  if (auto* o = objectToShowOnScreenShot.get()) o->setActive(true);
  co_await engine::endOfFrame();

  auto picture = std::make_shared<engine::RgbPicture>();
  if (auto* renderer = gameObject().runtime().system<engine::Renderer>()) {
    // The frame as it stands now, drawn and read back: the hidden object is already gone.
    engine::Renderer::Capture c = renderer->capture();
    picture->width = c.width;
    picture->height = c.height;
    picture->rgb = std::move(c.rgb);
  }
  co_await engine::endOfFrame();

  textureToSave = picture;
  // Put back before the save, which can throw; a failed write then does not leave the hidden
  // object off or the extra one on screen.
  if (auto* o = objectToTempHide.get()) o->setActive(true);
  if (auto* o = objectToShowOnScreenShot.get()) o->setActive(false);
  // With the stamp "202435_1479" the picture is named "TempImages202435_1479"; the extension is
  // added by the save.
  SaveImageForSharing(textureToSave, std::string(kPictureFolder),
                      std::string(kPicturePrefix) + fileNameByDate);
}

void GeneralScript::SaveImageForSharing(std::shared_ptr<const engine::RgbPicture> texture,
                                        const std::string& directoryName,
                                        const std::string& pictureName) {
  const std::filesystem::path& data = gameObject().runtime().options().dataDir;
  // An empty path would make the folder relative to the working directory, so it is refused before
  // anything is created.
  if (data.empty())
    throw std::runtime_error("share: there is no data folder to save the picture in");
  const std::filesystem::path folder = data / directoryName;
  std::error_code ec;
  // A folder that already exists is no error here. The error_code form lets the failure be thrown
  // below with the folder's name in it.
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("share: cannot make " + folder.string() + ": " + ec.message());
  const std::filesystem::path file = folder / (pictureName + ".png");
  std::string error;
  // The null test comes first, so a missing picture is never dereferenced, and the message then
  // says "no picture" instead of the writer's error.
  if (!texture || !engine::PngFile::write(*texture, file, error))
    throw std::runtime_error("share: cannot write " + file.string() + ": " +
                             (texture ? error : std::string("no picture")));
  // Set only after the write succeeded, and before ShareImage, which reads it; after a failure it
  // still names the earlier picture.
  imageFinalPath = file.string();
  platform::log::info("share: picture saved as {}", imageFinalPath);
  ShareImage();
}

// Takes no picture of its own: called by name, it offers the last one saved again, with the share
// text as the settings give it now.
void GeneralScript::ShareImage() {
  // A fresh request each time: the sheet offers this picture only, not every earlier one.
  shareRequest = {};
  shareRequest.setText(shareText());
  shareRequest.addFile(imageFinalPath);
  platform::ShareSheet::show(shareRequest);
}

std::string GeneralScript::shareText() const {
  return gameObject().runtime().settings().getString(kShareTextSetting);
}
