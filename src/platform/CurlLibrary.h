// Whether libcurl is in the process, and whether it can be. On desktop Linux the library is
// loaded on the game's first call into it (CurlLibrary.cpp says why); elsewhere it is linked
// with the program and always there.
#pragma once

#include <string>

namespace platform {

class CurlLibrary {
 public:
  // True once libcurl is loaded (always, where it is linked).
  static bool loaded();
  // Loads libcurl if it is not loaded yet; false, with `error` saying why, when it cannot be.
  static bool available(std::string& error);
};

}  // namespace platform
