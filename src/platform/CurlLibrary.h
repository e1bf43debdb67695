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
  // Loads libcurl if it is not loaded yet; false, with `error` saying why, when it cannot be
  // (missing, lacking a function the game calls, or older than the oldest the game can keep
  // its rules with). The environment variable SALON_LIBCURL names another library file to
  // load instead of the system's (a developer's build, or a test's stand-in).
  static bool available(std::string& error);
  // What the log should say about the loaded library: empty, or why some of its options are
  // set the older way.
  static std::string versionNote();
  // Whether the library has the protocol-list options (7.85 and later); older ones are given
  // the protocols as bits.
  static bool hasProtocolLists();
};

}  // namespace platform
