// The internet test, from the device's interface list.
#include "platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <stdexcept>
#include <string>

#include "platform/Settings.h"

namespace platform {

namespace {
// Empty means no answer is forced; a held false is an answer too, so internetReachable tests
// whether a value is present.
std::optional<bool> gForced;
}

bool Reachability::deviceHasNetwork() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // An interface can be listed without an address, so this check must come before sa_family is
    // read.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    // The family test skips entries that carry no IP address, so an interface with a link but no
    // IPv4 or IPv6 address doesn't count as a network.
    found = up && !(i->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return found;
}

bool Reachability::internetReachable() {
  return gForced ? *gForced : deviceHasNetwork();
}

void Reachability::force(std::optional<bool> answer) {
  gForced = answer;
}

std::optional<bool> Reachability::forced() {
  return gForced;
}

void Reachability::configure(const Settings& settings) {
  const std::string value = settings.getString("network.internet", "auto");
  // The match is exact: "Online" throws, and the answer forced before then stays in place.
  if (value == "auto")
    force(std::nullopt);
  else if (value == "online")
    force(true);
  else if (value == "offline")
    force(false);
  else
    throw std::invalid_argument("setting network.internet: \"" + value +
                                "\" is none of \"auto\", \"online\", \"offline\"");
}

}  // namespace platform
