// Connection failure texts.
#include "platform/CurlErrors.h"

#include <curl/curl.h>

namespace platform {

// Turns four curl codes (certificate, TLS, name lookup, connection) into sentences that carry the
// caller's detail. Any other code gives an empty string, on which HttpClient's reason falls back
// to the detail alone.
std::string CurlErrors::connection(int curlCode, const std::string& detail) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_PEER_FAILED_VERIFICATION:
      return "the server's certificate is not trusted (" + detail + ")";
    case CURLE_SSL_CONNECT_ERROR:
      return "the secure connection could not be made (" + detail + ")";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "the server's name could not be resolved (" + detail + ")";
    case CURLE_COULDNT_CONNECT:
      return "the server could not be reached (" + detail + ")";
    default:
      return {};
  }
}

}  // namespace platform
