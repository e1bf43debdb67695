// The scheme and host test of remote document addresses.
#include "platform/RemoteAddress.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The scheme and the host of `url` ("" when it has none); user info and port are dropped.
void split(const std::string& url, std::string& scheme, std::string& host) {
  // Cleared first, so a text without "://" leaves both empty and matches neither test below.
  scheme.clear();
  host.clear();
  const auto colon = url.find("://");
  if (colon == std::string::npos) return;
  scheme = lower(url.substr(0, colon));
  std::string rest = url.substr(colon + 3);
  // The path, query and fragment go before the '@' is looked for; otherwise "host/x@localhost"
  // would yield localhost as the host.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
  // A bracketed IPv6 host contains colons, so its port can't be cut at the first one: "[::1]:8080"
  // gives "[::1]".
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    host = close == std::string::npos ? rest : rest.substr(0, close + 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  host = lower(host);
}

}  // namespace

bool RemoteAddress::isLoopbackHttp(const std::string& url) {
  std::string scheme, host;
  split(url, scheme, host);
  return scheme == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

std::string RemoteAddress::refusal(const std::string& url) {
  std::string scheme, host;
  split(url, scheme, host);
  // An https address with an empty host falls through and is refused.
  if (scheme == "https" && !host.empty()) return {};
  if (isLoopbackHttp(url)) return {};
  return "\"" + url + "\" is neither an https address nor a plain http address of this machine";
}

}  // namespace platform
