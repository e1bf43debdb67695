// What every level (and every service that pays, such as a rewarded video) asks of the scene's
// wallet: coins fly from where a step was done, the level-complete pop-up opens, and plain
// coins are added or the level's coins doubled. The economy's coin handler and pop-up handler
// implement the two interfaces below and name themselves when they wake, so that the levels and
// the services never see the economy's own classes. A level scene without either is broken scene
// data, said out loud.
#pragma once

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace level_rewards {

// The scene's coin wallet (the economy's CoinHandler).
class Wallet {
 public:
  // A coin (and a star) flies from `at` into the coin bar.
  virtual void GenerateCoin(engine::Transform& at) = 0;
  // A coin and a star fly from `at`, both counted.
  virtual void GenerateCoin_Star(engine::Transform& at) = 0;
  // Coins added at once (a rewarded video's 20), with the wallet's sound and pulse.
  virtual void AddSimpleCoin(int amount) = 0;
  // The coins earned in this level added again (a rewarded video's doubling).
  virtual void DoubleTheEarnCoin() = 0;

 protected:
  ~Wallet() = default;
};

// The scene's level-complete pop-up (the economy's PopUpHandler).
class LevelComplete {
 public:
  virtual void Active_LevelComplete_CoinPopUp() = 0;

 protected:
  ~LevelComplete() = default;
};

// Called by the implementers when they wake: `owner` is the component that implements the
// interface; once it is destroyed the scene has no wallet (no pointer is kept past its life).
void setWallet(engine::Component& owner, Wallet& wallet);
void setLevelComplete(engine::Component& owner, LevelComplete& popup);

// Coins (and their stars) fly from `position` through the scene's wallet.
void giveCoinAt(engine::Transform& position);
// A coin and a star fly from `position` (a coin bubble of the bath).
void giveCoinAndStarAt(engine::Transform& position);
// Coins added at once through the scene's wallet.
void addCoins(int amount);
// The level's earned coins doubled through the scene's wallet.
void doubleLevelCoins();
// The scene's pop-up handler opens the level-complete pop-up.
void openLevelComplete();

}  // namespace level_rewards
