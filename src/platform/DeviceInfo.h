// What the device says about itself, for the exception reports: model, name, kind, operating
// system, memory, processors, display and graphics device. Values the device does not tell
// read "unknown" (texts) or 0 (numbers).
#pragma once

#include <string>

namespace platform {

struct DeviceInfo {
  std::string deviceModel = "unknown";
  std::string deviceName = "unknown";
  std::string deviceType = "Desktop";  // "Handheld" on phones and tablets
  std::string operatingSystem = "unknown";
  int systemMemorySize = 0;  // megabytes
  int processorCount = 0;
  std::string processorType = "unknown";
  int displayWidth = 0;  // the display's current mode, pixels; 0 when no display is open
  int displayHeight = 0;
  std::string graphicsDeviceName = "none";  // "none" without a graphics context
  std::string graphicsDeviceVendor = "none";
  int graphicsMemorySize = 0;  // megabytes, where the driver tells it
  int maxTextureSize = 0;      // pixels

  // Reads the running device. Graphics values come from the OpenGL context current on this
  // thread, if there is one.
  static DeviceInfo collect();
};

}  // namespace platform
