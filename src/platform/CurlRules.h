// Options on a curl handle whose result is checked. An option that carries a security rule (the
// protocols a transfer and its redirects may use, TLS required, certificate and host checks)
// or a limit (size, time, redirects) and cannot be set would leave the transfer running
// without it, reported as a success; so the first option that fails is kept, and the client
// refuses the transfer with it. Used on the network thread, in the clients' setUp.
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

class CurlRules {
 public:
  explicit CurlRules(CURL* easy) : easy_(easy) {}

  // `what` names the rule in the error ("the certificate check").
  CurlRules& set(CURLoption option, long value, const char* what);
  CurlRules& set(CURLoption option, const char* value, const char* what);
  CurlRules& set(CURLoption option, void* value, const char* what);
  CurlRules& setSize(CURLoption option, curl_off_t value, const char* what);
  template <class Function>
  CurlRules& setFunction(CURLoption option, Function f, const char* what) {
    return check(curl_easy_setopt(easy_, option, f), what);
  }
  // The protocols the transfer (or, with `redirects`, a redirect) may use, as a list of names
  // ("http,https", "smtp"). A library without the list options (before 7.85) gets the
  // same protocols as bits through the older options.
  CurlRules& protocols(const char* names, bool redirects);

  // Empty while every option was set; else "libcurl refused <what> (<its reason>)".
  const std::string& failure() const { return failure_; }

 private:
  CurlRules& check(CURLcode code, const char* what);
  CURL* easy_;
  std::string failure_;
};

}  // namespace platform
