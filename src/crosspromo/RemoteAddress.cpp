// Scheme and host checks of outside addresses.
#include "crosspromo/RemoteAddress.h"

#include <algorithm>
#include <cctype>

namespace {

// Decides by scheme and host whether an address may be fetched. allowed() asks host() first and
// refuses an address without one, then compares the scheme. Both parts are put in lower case, so
// "HTTPS" passes as "https".
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

}  // namespace

std::string RemoteAddress::host(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // Whatever stands before an '@' is a login, not the host.
  if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (rest.starts_with('[')) {
    // The brackets stay, and the colons inside are not read as a port: "[::1]:80" gives "[::1]".
    const auto close = rest.find(']');
    return close == std::string_view::npos ? std::string() : lower(rest.substr(0, close + 1));
  }
  return lower(rest.substr(0, rest.find(':')));
}

bool RemoteAddress::allowed(std::string_view url) {
  const std::string h = host(url);
  if (h.empty()) return false;
  const std::string scheme = lower(url.substr(0, url.find("://")));
  if (scheme == "https") return true;
  return scheme == "http" && (h == "127.0.0.1" || h == "localhost" || h == "[::1]");
}
