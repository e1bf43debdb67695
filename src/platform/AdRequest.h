// What every ad request says about its audience. The game is for young children, so every
// request of every network is marked as directed to children and as not personalised (the
// form the networks' family programmes ask for); nothing here can turn that off. AdMob takes
// the marks with each request; the other networks take them once, when their binding starts
// them (see docs/android.md), and the desktop stand-in shows them on every test ad.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct AdRequest {
  static constexpr bool kChildDirected = true;
  static constexpr bool kNonPersonalised = true;
  // No targeting: the game asks for none, and a child-directed request may carry none.
  std::vector<std::string> keywords;
  std::vector<std::string> testDevices;

  // The marks as the test ad shows them.
  static std::string marks() { return "Child-directed \xC2\xB7 Non-personalised"; }
};

}  // namespace platform
