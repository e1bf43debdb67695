// The coin shop's part of the coin handler: three decorative piles that fill coin by coin with
// their shadows and shines while the shop opens, and are cleared when it closes. The shop
// itself (opening, closing, the video button) belongs to the pop-up handler.
#include <array>
#include <string>

#include "economy/CoinHandler.h"
#include "engine/GameObject.h"
#include "engine/Required.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Which shine of a pile coin `index` lights: coins 2, 4 and 5 have one each.
int shineFor(int index) {
  // Indices count from 0, so index 2 is the pile's third coin. -1 tells the callers that the coin
  // has no shine.
  switch (index) {
    case 2:
      return 0;
    case 4:
      return 1;
    case 5:
      return 2;
    default:
      return -1;
  }
}

int shinesNeeded(std::size_t coins) {
  // Counts the shining indices that a pile of this size contains: 3 coins need 1 shine, 5 need 2,
  // and 6 or more need 3.
  return int(coins > 2) + int(coins > 4) + int(coins > 5);
}

void setButton(const Ref<GameObject>& holder, const char* field, bool usable) {
  // The field name only serves the error messages, so that a broken scene points at the entry to
  // mend.
  GameObject& o = required(holder, field);
  auto* button = o.getComponent<engine::Button>();
  if (!button) throw std::runtime_error(o.path() + " (" + field + ") has no Button");
  button->setInteractable(usable);
}

// A view of one pile: the lists are references into the handler, so a Pile must not outlive it. A
// copy of the struct still refers to the handler's own lists.
struct Pile {
  const std::vector<Ref<GameObject>>& coins;
  const std::vector<Ref<GameObject>>& shines;
  int shadow;   // entry of _CoinShado
  float scale;  // of the shadow when the pile is full
};

// Piles 1, 2 and 3 of the shop.
std::array<Pile, 3> pilesOf(const CoinHandler& h) {
  return {{{h._CoinPack1, h._CoinShine1, 0, 1.f},
           {h._CoinPack2, h._CoinShine2, 1, 0.7434971f},
           {h._CoinPack3, h._CoinShine3, 2, 0.89f}}};
}

}  // namespace

// Reports bad scene data while the fields are bound, before a fill reaches for a missing shine or
// shadow. A handler whose piles are all empty needs no shines and no shadows, so scenes without a
// shop pass.
void CoinHandler::checkShopPiles(engine::Fields& f) const {
  bool shop = false;
  int number = 0;
  for (const Pile& p : pilesOf(*this)) {
    ++number;
    shop = shop || !p.coins.empty();
    const int needed = shinesNeeded(p.coins.size());
    if (int(p.shines.size()) < needed)
      f.error("_CoinShine" + std::to_string(number),
              "pile " + std::to_string(number) + " has " + std::to_string(p.coins.size()) +
                  " coins, so it needs " + std::to_string(needed) +
                  " shines (for its coins 2, 4 and 5)");
  }
  if (shop && _CoinShado.size() < 3)
    f.error("_CoinShado", "the shop's piles need a shadow each (3 entries)");
}

// Both buttons are locked first. The piles then start at 0.5, 0.9 and 1.2 s, third pile first, and
// overlap. Each handle is kept in shopPiles_ because the piles run as routines of their own and
// are stopped one by one.
engine::Routine CoinHandler::StartCoinEffect() {
  setButton(_WatchVideoOpenPop_Btn, "_WatchVideoOpenPop_Btn", false);
  setButton(_WatchVideoClosePop_Btn, "_WatchVideoClosePop_Btn", false);
  co_await engine::wait(0.5f);
  shopPiles_.push_back(startRoutine(ShopCoinEffect3()));
  co_await engine::wait(0.4f);
  shopPiles_.push_back(startRoutine(ShopCoinEffect2()));
  co_await engine::wait(0.3f);
  shopPiles_.push_back(startRoutine(ShopCoinEffect1()));
}

engine::Routine CoinHandler::ShopCoinEffect1() {
  return shopCoinEffect(1);
}
engine::Routine CoinHandler::ShopCoinEffect2() {
  return shopCoinEffect(2);
}
engine::Routine CoinHandler::ShopCoinEffect3() {
  return shopCoinEffect(3);
}

engine::Routine CoinHandler::shopCoinEffect(int pile) {
  // Pile numbers start at 1 and the array at 0. The array is a temporary, but the copied entry
  // refers to the handler's lists and so stays usable across the waits.
  const Pile p = pilesOf(*this)[pile - 1];
  GameObject& shadow = required(_CoinShado.at(p.shadow), "_CoinShado");
  const engine::Vec3 s = shadow.transform().localScale();
  engine::Tween::scale(shadow, engine::Vec3{p.scale, p.scale, s.z}, 0.3f)
      .ease(engine::Ease::Linear);
  for (std::size_t i = 0; i < p.coins.size(); ++i) {
    required(p.coins[i], "a shop pile coin").setActive(true);
    co_await engine::wait(0.1f);
    // A shine starts 0.1 s after its coin appears. Coins without a shine pass through with no
    // effect.
    MycoinShine(int(i), p.shines);
  }
  // Only pile 1 unlocks closing, as the last to start; with six coins that is about 1.8 s after
  // the shop began to fill.
  if (pile == 1) setButton(_WatchVideoClosePop_Btn, "_WatchVideoClosePop_Btn", true);
}

void CoinHandler::MycoinShine(int index, const std::vector<Ref<GameObject>>& Mtemp) {
  const int shine = shineFor(index);
  if (shine < 0) return;
  GameObject& o = required(Mtemp.at(shine), "a shop pile shine");
  if (auto* animator = o.getComponent<engine::Animator>()) {
    // Rebinding before enabling makes the shine play from its beginning and not from where it last
    // stood.
    animator->rebind();
    animator->setEnabled(true);
  }
}

void CoinHandler::ResetcoinShine(int index, const std::vector<Ref<GameObject>>& Mtemp) {
  const int shine = shineFor(index);
  if (shine < 0) return;
  GameObject& o = required(Mtemp.at(shine), "a shop pile shine");
  // Only halts the animator; the rewind is left to the next MycoinShine.
  if (auto* animator = o.getComponent<engine::Animator>()) animator->setEnabled(false);
}

engine::Routine CoinHandler::ResetCoin() {
  co_await engine::wait(0.01f);
  for (const Pile& p : pilesOf(*this))
    for (std::size_t i = 0; i < p.coins.size(); ++i) {
      required(p.coins[i], "a shop pile coin").setActive(false);
      MycoinShine(int(i), p.shines);
    }
  for (const Ref<GameObject>& shadow : _CoinShado) {
    GameObject& o = required(shadow, "_CoinShado");
    const engine::Vec3 s = o.transform().localScale();
    // Shrinks x and y to nothing but keeps z, which the next fill reads back when it scales the
    // shadow up.
    engine::Tween::scale(o, engine::Vec3{0, 0, s.z}, 0.01f).ease(engine::Ease::Linear);
  }
  // Comes last, so the shop can be opened again only once the coins are hidden and the shadows are
  // on their way out.
  setButton(_WatchVideoOpenPop_Btn, "_WatchVideoOpenPop_Btn", true);
}

// The handles are dropped after the stop, so a later call does not act on routines that are
// already over.
void CoinHandler::stopShopRoutines() {
  for (engine::RoutineHandle h : {shopFill_, shopReset_}) stopRoutine(h);
  for (engine::RoutineHandle h : shopPiles_) stopRoutine(h);
  shopFill_ = shopReset_ = {};
  shopPiles_.clear();
}

void CoinHandler::startCoinEffect() {
  // A clearing still pending from the last close would otherwise hide coins that this fill has
  // just shown.
  stopShopRoutines();
  shopFill_ = startRoutine(StartCoinEffect());
}

void CoinHandler::startResetCoin() {
  // The fill has to stop before the clearing starts, or a pile still running could switch its next
  // coin on again afterwards.
  stopShopRoutines();
  shopReset_ = startRoutine(ResetCoin());
}
