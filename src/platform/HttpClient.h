// HTTP GET of text and of bytes for the remote documents (ad configuration, permission,
// cross-promotion descriptors and icons). Only http and https addresses are fetched; a
// redirect may only lead to http or https (never from https down to http) and at most
// `maxRedirects` times; certificates are verified; a transfer is bounded by a connect timeout,
// a total timeout and a size limit. Every failure ends with an error text that says what went
// wrong. Results arrive through NetworkLoop::poll, on the game thread, in a later frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/NetworkLoop.h"

namespace platform {

struct HttpOptions {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;
  std::size_t maxBytes = 8u << 20;  // of the body after any content decoding
  long maxRedirects = 5;
  // Certificate authorities to trust instead of the system's (a test authority); empty: the
  // system's store.
  std::string caFile;
};

template <class Body>
struct HttpResult {
  std::string error;  // empty when a 2xx response arrived whole
  long status = 0;    // the last HTTP status received (0 when none came)
  Body body;          // the received bytes, unchanged
  bool ok() const { return error.empty(); }
};
using HttpText = HttpResult<std::string>;
using HttpBytes = HttpResult<std::vector<std::uint8_t>>;

class HttpClient {
 public:
  explicit HttpClient(NetworkLoop& loop, HttpOptions options = {});

  NetRequest getText(const std::string& url, std::function<void(HttpText)> done);
  NetRequest getBytes(const std::string& url, std::function<void(HttpBytes)> done);

  const HttpOptions& options() const { return options_; }

 private:
  NetworkLoop& loop_;
  HttpOptions options_;
};

}  // namespace platform
