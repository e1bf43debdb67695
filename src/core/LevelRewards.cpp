// The scene's wallet and level-complete pop-up, as their implementers named them.
#include "core/LevelRewards.h"

#include <stdexcept>

#include "engine/Component.h"
#include "engine/Runtime.h"

namespace level_rewards {
namespace {

// The implementer is kept as a handle, and its interface is used only while the handle still
// leads to it, so a wallet of a scene that is gone is never called.
template <class Interface>
struct Named {
  engine::Shared<engine::Ref<engine::Component>> owner{nullptr};
  engine::Shared<Interface*> what{nullptr};

  void set(engine::Component& o, Interface& i) {
    owner = engine::Ref<engine::Component>(&o);
    what = &i;
  }
  Interface& get(const char* missing) {
    if (!owner.get().get() || !what.get()) throw std::runtime_error(missing);
    return *what.get();
  }
};

Named<Wallet>& wallet() {
  static Named<Wallet> named;
  return named;
}
Named<LevelComplete>& levelComplete() {
  static Named<LevelComplete> named;
  return named;
}

// The scene's wallet, for a payment; a scene without one is said out loud.
Wallet& theWallet() {
  return wallet().get("the scene has no CoinHandler");
}

}  // namespace

void setWallet(engine::Component& owner, Wallet& w) {
  wallet().set(owner, w);
}
void setLevelComplete(engine::Component& owner, LevelComplete& popup) {
  levelComplete().set(owner, popup);
}

void giveCoinAt(engine::Transform& position) {
  theWallet().GenerateCoin(position);
}

void giveCoinAndStarAt(engine::Transform& position) {
  theWallet().GenerateCoin_Star(position);
}

void addCoins(int amount) {
  theWallet().AddSimpleCoin(amount);
}

void doubleLevelCoins() {
  theWallet().DoubleTheEarnCoin();
}

void openLevelComplete() {
  levelComplete().get("the scene has no PopUpHandler").Active_LevelComplete_CoinPopUp();
}

}  // namespace level_rewards
