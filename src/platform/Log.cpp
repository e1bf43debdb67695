// Logging through spdlog with hooks and test capture. On Android standard error goes nowhere,
// so the log goes to the system log (logcat, tag "salon") instead.
#include "platform/Log.h"

#include <spdlog/spdlog.h>
#if defined(__ANDROID__)
#include <spdlog/sinks/android_sink.h>
#else
#include <spdlog/sinks/stdout_color_sinks.h>
#endif

#include <cstdlib>
#include <map>
#include <memory>

namespace platform::log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> logger;
  std::map<int, Hook> hooks;
  int nextHook = 1;
  bool inHook = false;

  State() {
    // Thread-safe sinks: the app's lifecycle watch may log from the Java thread on Android.
#if defined(__ANDROID__)
    logger = spdlog::android_logger_mt("salon", "salon");
    logger->set_pattern("%v");  // logcat keeps its own time and level
#else
    logger = spdlog::stderr_color_mt("salon");
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
#endif
    logger->set_level(spdlog::level::info);
    if (const char* env = std::getenv("SALON_LOG")) {
      std::string v = env;
      if (v == "debug") logger->set_level(spdlog::level::debug);
      if (v == "error") logger->set_level(spdlog::level::err);
      if (v == "off") logger->set_level(spdlog::level::off);
    }
  }
};

// Built on the first call, so logging also works while other static objects are being made.
State& state() {
  static State s;
  return s;
}

spdlog::level::level_enum toSpd(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void write(Level level, std::string_view message) {
  State& s = state();
  s.logger->log(toSpd(level), "{}", message);
  // A line logged from inside a hook has already reached the console; stopping here keeps it from
  // calling the hooks again without end.
  if (s.inHook || s.hooks.empty()) return;
  s.inHook = true;
  // Copy so a hook may remove itself (or another) while being called.
  auto hooks = s.hooks;
  for (auto& [id, hook] : hooks) {
    try {
      hook(level, message);
    } catch (...) {
      // A failing hook must never take the logger down with it.
    }
  }
  s.inHook = false;
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20 || c == 0x7f)
          out += fmt::format("\\x{:02x}", c);
        else
          out += ch;
    }
  }
  return out;
}

int addHook(Hook hook) {
  State& s = state();
  int id = s.nextHook++;
  s.hooks.emplace(id, std::move(hook));
  return id;
}

void removeHook(int id) {
  state().hooks.erase(id);
}

void setConsoleLevel(Level level) {
  state().logger->set_level(toSpd(level));
}

Capture::Capture() {
  // The hook holds this object's address, so the object must stay in place until the destructor
  // removes the hook.
  hook_ = addHook([this](Level level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

Capture::~Capture() {
  removeHook(hook_);
}

bool Capture::contains(std::string_view text) const {
  return count(text) > 0;
}

bool Capture::containsError(std::string_view text) const {
  // The whole text must match; a part of a line does not count.
  for (const auto& l : lines_)
    if (l.level == Level::Error && l.text == text) return true;
  return false;
}

int Capture::count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

}  // namespace platform::log
