// Player- and developer-readable texts for the ways a connection fails, shared by the HTTP
// and mail transfers so both say the same thing for the same fault.
#pragma once

#include <string>

namespace platform {

class CurlErrors {
 public:
  // The text for a failure to reach or trust the server (name, connection, TLS, certificate),
  // with curl's own detail in brackets; empty for any other result code.
  static std::string connection(int curlCode, const std::string& detail);
};

}  // namespace platform
