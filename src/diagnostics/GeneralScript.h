// The process-wide exception reporter: operations that catch a failure hand its message to
// SendExceptionEmail (through FailureGuard), and the reporter mails the developers a
// plain-text report of the function, the message and sixteen lines of device details. Each
// report is mailed on its own at once; a mail that cannot be sent is dropped with one log
// line and the game goes on. With incomplete mail settings (the shipped ones) the report is
// written to the log instead. The device's unique identifier line carries the install's
// random id (platform/InstallId), never a hardware id.
//
// It is the share service too: TakeScreenShot captures the screen over two frame ends (with an
// object hidden and another shown for the picture if asked, both put back after), writes it as
// "<data folder>/Pinegrove/TempImages<stamp>.png" and hands that one picture and the share
// text to the platform's share sheet. Taps that come while a capture runs are ignored, so one
// press gives one picture and one share sheet.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/LocalTime.h"
#include "engine/RgbPicture.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "platform/DeviceInfo.h"
#include "platform/Log.h"
#include "platform/ShareSheet.h"

class GeneralScript : public engine::Behaviour {
 public:
  // The live reporter; every reporting operation reaches it through here.
  static inline engine::Shared<engine::Ref<GeneralScript>> _instance{nullptr};
  // Set once the log hook is installed.
  bool isExceptionHandlingSetup = false;

  // The report text: `function`, a line feed, `exception`, then the device lines.
  void SendExceptionEmail(std::string exception, std::string function);
  // Appends a line feed and the device lines, and starts Sending with the result.
  void SendEmail(std::string Exception);
  // Mails one report: starts the send (which lives on by itself) and waits one frame.
  engine::Routine Sending(std::string errorMessage);

  // The platform's log hook; it takes no action for any kind of message, so a failure that
  // no operation catches is never reported.
  void HandleException(std::string_view condition, std::string_view stackTrace,
                       platform::log::Level type);

  // The device details of a report as they are written: sixteen lines, the last one without
  // a line feed.
  struct Device {
    platform::DeviceInfo info;
    std::string uniqueId;
    int width = 0, height = 0;  // current resolution
    float dpi = 0;
    bool fullScreen = false;
  };
  static std::string deviceLines(const Device& device);
  // The running device, with the install id of the runtime's data folder.
  static Device currentDevice();

  // ---- sharing ----
  static constexpr std::string_view kPictureFolder = "Pinegrove";
  static constexpr std::string_view kPicturePrefix = "TempImages";
  // Where the share text comes from: the settings' "share.text".
  static constexpr std::string_view kShareTextSetting = "share.text";

  // The request of the latest share: its text and that share's picture only.
  platform::ShareSheet::Request shareRequest;
  engine::LocalTime currentDateTime;
  std::string fileNameByDate;
  std::shared_ptr<const engine::RgbPicture> textureToSave;
  std::string imageFinalPath;

  // Either object may be null. Ignored (with a log line) while a capture is running.
  void TakeScreenShot(engine::GameObject* objectToTempHide,
                      engine::GameObject* objectToShowOnScreenShot);
  engine::Routine ScreenShot(engine::Ref<engine::GameObject> objectToTempHide,
                             engine::Ref<engine::GameObject> objectToShowOnScreenShot);
  // Writes "<data folder>/<directoryName>/<pictureName>.png" (the folder is made when missing,
  // a file of that name is replaced) and shares it. Throws std::runtime_error naming the file
  // when it cannot be written.
  void SaveImageForSharing(std::shared_ptr<const engine::RgbPicture> texture,
                           const std::string& directoryName, const std::string& pictureName);
  // Hands the share text and the last picture to the share sheet.
  void ShareImage();
  bool capturing() const { return capturing_; }

  // Year, month, day, "_", hour, minute, second, each without leading zeros:
  // 2024-03-05 14:07:09 is "202435_1479".
  static std::string timeStamp(const engine::LocalTime& time);

  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string shareText() const;

  int logHook_ = 0;
  bool capturing_ = false;
};
