// Which addresses from outside the game (descriptor addresses, icon addresses inside a
// descriptor) may be fetched: https to any host, plain http only to this machine (127.0.0.1,
// localhost, [::1]), so that a local server can stand in while nothing travels the network in
// the clear.
#pragma once

#include <string>
#include <string_view>

class RemoteAddress {
 public:
  static bool allowed(std::string_view url);
  // The host of an http(s) address, in lower case; empty when there is none.
  static std::string host(std::string_view url);
};
