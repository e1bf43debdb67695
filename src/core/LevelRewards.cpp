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

}  // namespace

void setWallet(engine::Component& owner, Wallet& w) {
  wallet().set(owner, w);
}
void setLevelComplete(engine::Component& owner, LevelComplete& popup) {
  levelComplete().set(owner, popup);
}

void giveCoinAt(engine::Transform& position) {
  wallet().get("the scene has no CoinHandler").GenerateCoin(position);
}

void giveCoinAndStarAt(engine::Transform& position) {
  wallet().get("the scene has no CoinHandler").GenerateCoin_Star(position);
}

void addCoins(int amount) {
  wallet().get("the scene has no CoinHandler").AddSimpleCoin(amount);
}

void doubleLevelCoins() {
  wallet().get("the scene has no CoinHandler").DoubleTheEarnCoin();
}

void openLevelComplete() {
  levelComplete().get("the scene has no PopUpHandler").Active_LevelComplete_CoinPopUp();
}

}  // namespace level_rewards
