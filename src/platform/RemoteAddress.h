// Which addresses the game fetches its remote documents from: https anywhere, plain http only
// from this machine (127.0.0.1, ::1 or localhost), so a local server can stand in for the real
// host while nothing travels the network unencrypted.
#pragma once

#include <string>

namespace platform {

class RemoteAddress {
 public:
  // Empty when `url` may be fetched, else why not ("... is neither https nor a local http
  // address").
  static std::string refusal(const std::string& url);
  // A plain http address of this machine (such a fetch follows no redirect).
  static bool isLoopbackHttp(const std::string& url);
};

}  // namespace platform
