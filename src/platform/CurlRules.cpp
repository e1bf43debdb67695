// Checked curl options, with the older protocol options for a library before 7.85.
// CURLOPT_PROTOCOLS and CURLOPT_REDIR_PROTOCOLS are deprecated in the curl headers since 7.85;
// they are the only way to hold an older library to its protocols.
#define CURL_DISABLE_DEPRECATION
#include "platform/CurlRules.h"

#include <algorithm>
#include <cstring>

#include "platform/CurlLibrary.h"

namespace platform {
namespace {

long protocolBits(const char* names) {
  long bits = 0;
  std::string list = names;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    if (name == "http") bits |= CURLPROTO_HTTP;
    if (name == "https") bits |= CURLPROTO_HTTPS;
    if (name == "smtp") bits |= CURLPROTO_SMTP;
    if (name == "smtps") bits |= CURLPROTO_SMTPS;
    start = comma + 1;
  }
  return bits;
}

}  // namespace

CurlRules& CurlRules::check(CURLcode code, const char* what) {
  if (code != CURLE_OK && failure_.empty())
    failure_ = std::string("libcurl refused ") + what + " (" + curl_easy_strerror(code) + ")";
  return *this;
}

CurlRules& CurlRules::set(CURLoption option, long value, const char* what) {
  return check(curl_easy_setopt(easy_, option, value), what);
}

CurlRules& CurlRules::set(CURLoption option, const char* value, const char* what) {
  return check(curl_easy_setopt(easy_, option, value), what);
}

CurlRules& CurlRules::set(CURLoption option, void* value, const char* what) {
  return check(curl_easy_setopt(easy_, option, value), what);
}

CurlRules& CurlRules::setSize(CURLoption option, curl_off_t value, const char* what) {
  return check(curl_easy_setopt(easy_, option, value), what);
}

CurlRules& CurlRules::protocols(const char* names, bool redirects) {
  const char* what = redirects ? "the protocols a redirect may lead to" : "the protocols allowed";
  CURLcode code = CURLE_UNKNOWN_OPTION;
  if (CurlLibrary::hasProtocolLists())
    code = curl_easy_setopt(easy_, redirects ? CURLOPT_REDIR_PROTOCOLS_STR : CURLOPT_PROTOCOLS_STR,
                            names);
  // A library that does not know the lists (older, or built without them) may still know the
  // bits; only when neither holds is the transfer refused.
  if (code == CURLE_UNKNOWN_OPTION || code == CURLE_NOT_BUILT_IN)
    code = curl_easy_setopt(easy_, redirects ? CURLOPT_REDIR_PROTOCOLS : CURLOPT_PROTOCOLS,
                            protocolBits(names));
  return check(code, what);
}

}  // namespace platform
