// The one way the game opens a link out of itself: a store page, the browser. Every link
// button goes through open(), so whatever must stand in front of leaving the game (a gate for
// grown-ups) wraps this one call. On the desktop SDL hands the link to the system; with no
// display (the offscreen or dummy video driver of headless runs and tests) nothing is launched
// and the link is only logged.
#pragma once

#include <functional>
#include <string>

namespace platform {

class LinkOpener {
 public:
  // Opens `url` through the current opener; false, with a log line, when it could not.
  static bool open(const std::string& url);

  // How a link is handed on: true when it was, else false with `error` set.
  using Opener = std::function<bool(const std::string& url, std::string& error)>;
  // Replaces the opener (tests record links instead) and returns the one before; an empty
  // one restores the system's.
  static Opener setOpener(Opener opener);
  static bool systemOpen(const std::string& url, std::string& error);
};

}  // namespace platform
