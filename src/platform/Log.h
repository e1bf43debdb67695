// Game-wide logging: information, error and debug lines through spdlog, plus hooks that see
// every line (the exception reporter listens there) and a capture that tests read.
#pragma once

#include <spdlog/fmt/fmt.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

enum class Level { Debug, Info, Error };

void write(Level level, std::string_view message);

template <class... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void debug(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}

// `text` made safe to put inside a log line: a line break, any other control character and
// a backslash are written as escapes (\n, \r, \t, \\, \xHH), so that an address or a
// server's answer cannot start a line of its own that looks like the game's.
std::string escaped(std::string_view text);

// A hook sees every line at every level. Hooks are called on the game thread; a hook that
// logs from inside itself is not called again for that line.
using Hook = std::function<void(Level, std::string_view)>;
int addHook(Hook hook);
void removeHook(int id);

// Lowest level written to the console (Info unless SALON_LOG=debug or error).
void setConsoleLevel(Level level);

// Collects every line written while it lives; tests assert exact texts with it.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  struct Line {
    Level level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  bool containsError(std::string_view text) const;
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  int hook_;
  std::vector<Line> lines_;
};

}  // namespace platform::log
