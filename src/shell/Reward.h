// One prize of the daily calendar, as the scene lists them: what is given, how many, and its
// picture.
#pragma once

#include <string>

#include "engine/Fields.h"

struct Reward {
  std::string unit;  // what is given
  int reward = 0;    // how many; 0: the prize is just the unit
  engine::SpriteAsset sprite;

  void fields(engine::Fields& f) {
    f("unit", unit);
    f("reward", reward);
    f("sprite", sprite);
  }
  // "10 Coins", or just the unit when there is no amount.
  std::string toString() const { return reward > 0 ? std::to_string(reward) + " " + unit : unit; }
};
