// The internet test: whether the device has a network other than the loopback that is up, so
// that the game can tell a player without a connection why there is no video. The setting
// "network.internet" can fix the answer ("online" or "offline"; "auto", the default, asks the
// device) for tests and for a person trying the offline path on a connected machine. The ad
// stand-in asks it too, so that its loads fail while the answer is no.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

class Settings;

class Reachability {
 public:
  // True when a network interface other than the loopback is up and has an address, or when
  // the answer is forced to yes.
  static bool internetReachable();
  // Forces the answer (nullopt: ask the device again).
  static void force(std::optional<bool> answer);
  static std::optional<bool> forced();
  // Reads "network.internet"; std::invalid_argument naming the setting for an unknown value.
  static void configure(const Settings& settings);
  // What the device itself says, whatever is forced.
  static bool deviceHasNetwork();
};

}  // namespace platform
