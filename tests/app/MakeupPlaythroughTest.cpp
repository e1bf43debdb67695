// The makeup level played through the real game program, headless, from the selection
// screen: the makeup button, every category tab with two choices each, the next button, every
// big coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include "TrayPlaythrough.h"

namespace {

TEST(MakeupPlaythrough, AFreshPlayerDoesEveryLookAndComesBackToTheLevels) {
  // Blush, lipstick, lenses, brows, eyeliner and eyeshadow.
  program_test::playTrayLevel("makeup", 6);
}

}  // namespace
