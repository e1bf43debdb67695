// Device details from SDL, the kernel and the current OpenGL context.
#include "platform/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string_view>

namespace platform {
namespace {

// Fills a DeviceInfo from one source after another. collect reads the system, memory and display
// values itself, takes the processor name from cpuModel, and leaves the OpenGL values to
// readGraphics, which works only with a context current on the calling thread. File texts pass
// through trim, so a blank line counts as empty and leads to a fallback or leaves the default
// standing.
std::string trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::string firstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  if (in) std::getline(in, line);
  return trim(line);
}

std::string cpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    for (std::string_view key : {"model name", "Hardware", "Processor"}) {
      // rfind at position 0 is a prefix test, and it is case-sensitive: an index line such as
      // "processor : 0" does not match "Processor". From "model name : Foo 3" the result is "Foo
      // 3".
      if (line.rfind(key, 0) != 0) continue;
      const auto colon = line.find(':');
      if (colon != std::string::npos) return trim(line.substr(colon + 1));
    }
  }
  return {};
}

// The few OpenGL queries used, looked up through SDL so the game links no GL library.
using GetString = const unsigned char* (*)(unsigned int);
using GetIntegerv = void (*)(unsigned int, int*);
constexpr unsigned int kGlVendor = 0x1F00, kGlRenderer = 0x1F01, kGlExtensions = 0x1F03;
constexpr unsigned int kGlMaxTextureSize = 0x0D33;
constexpr unsigned int kGlDedicatedVidmemNvx = 0x9047;  // kilobytes

void readGraphics(DeviceInfo& info) {
  // GL calls need a current context; without one the fields keep their "none" and 0 defaults.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) return;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
  if (!getString || !getIntegerv) return;
  auto text = [&](unsigned int name) {
    const unsigned char* s = getString(name);
    // glGetString returns null on an error, and a std::string must not be built from null.
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
  };
  info.graphicsDeviceName = text(kGlRenderer);
  info.graphicsDeviceVendor = text(kGlVendor);
  int size = 0;
  getIntegerv(kGlMaxTextureSize, &size);
  info.maxTextureSize = size;
  // Asking for an enum the driver lacks would leave a GL error behind for the renderer.
  if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
    int kb = 0;
    getIntegerv(kGlDedicatedVidmemNvx, &kb);
    // The driver answers in kilobytes: 8388608 becomes 8192 megabytes.
    info.graphicsMemorySize = kb / 1024;
  }
}

}  // namespace

DeviceInfo DeviceInfo::collect() {
  DeviceInfo info;
  const std::string platformName = SDL_GetPlatform();
  if (platformName == "Android" || platformName == "iOS") info.deviceType = "Handheld";
  utsname u{};
  const bool haveUname = uname(&u) == 0;
  // Systems without DMI data have no such file, so the machine architecture stands in for the
  // model.
  std::string model = firstLine("/sys/class/dmi/id/product_name");
  if (model.empty() && haveUname) model = u.machine;
  if (!model.empty()) info.deviceModel = model;
  // The zeroed array and the size less one keep the name terminated even when gethostname cuts it
  // short.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) info.deviceName = host;
  info.operatingSystem = haveUname ? platformName + " " + u.release : platformName;
  info.systemMemorySize = SDL_GetSystemRAM();
  info.processorCount = SDL_GetCPUCount();
  std::string cpu = cpuModel();
  if (cpu.empty() && haveUname) cpu = u.machine;
  if (!cpu.empty()) info.processorType = cpu;
  SDL_DisplayMode mode{};
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0) {
    info.displayWidth = mode.w;
    info.displayHeight = mode.h;
  }
  readGraphics(info);
  return info;
}

}  // namespace platform
