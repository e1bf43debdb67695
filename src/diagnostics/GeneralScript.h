// The process-wide exception reporter: operations that catch a failure hand its message to
// SendExceptionEmail (through FailureGuard), and the reporter mails the developers a
// plain-text report of the function, the message and sixteen lines of device details. Each
// report is mailed on its own at once; a mail that cannot be sent is dropped with one log
// line and the game goes on. With incomplete mail settings (the shipped ones) the report is
// written to the log instead. The device's unique identifier line carries the install's
// random id (platform/InstallId), never a hardware id.
#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "platform/DeviceInfo.h"
#include "platform/Log.h"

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

  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int logHook_ = 0;
};
