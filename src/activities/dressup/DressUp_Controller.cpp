// The dress-up tray's picks, category switches, the outfit's completion and the way to the
// level-complete pop-up.
#include "activities/dressup/DressUp_Controller.h"

#include <stdexcept>
#include <string>

#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "levelkit/TrayActions.h"
#include "sound/Sound_Effect.h"

// Dresses paired sprites from tray buttons, with the garment buttons all running through pick().
// Each hands it the pair, the choices, a place for coins and sparkles, and two flags: one lets the
// coins be paid once, the other records that the garment was picked. pick() then calls
// Nextbtnmethod, which shows the next button when the four picked flags are set together, and
// shows Panel, which a delayed WaitPanel hides. Shirt and frock share one picked flag but have a
// coin flag each.
SALON_COMPONENT(DressUp_Controller);

namespace {

constexpr float kPanelSeconds = 1.f;

// Every garment is drawn by a pair (the girl and her reflection); a pair of another size is a
// broken scene, said at load rather than at the first pick.
template <class List>
void checkPair(engine::Fields& f, const char* name, const List& list) {
  // An empty list is reported too; the click handlers take at(0) of such lists as the place for
  // coins and sparkles.
  if (list.size() != 2)
    f.error(name, "needs exactly 2 entries (the girl's and the reflection's), has " +
                      std::to_string(list.size()));
}

void showAll(const std::vector<engine::Ref<engine::GameObject>>& objects, const char* name,
             bool shown) {
  for (const auto& o : objects) required(o, name).setActive(shown);
}

}  // namespace

void DressUp_Controller::fields(engine::Fields& f) {
  f("SubGrid", SubGrid);
  f("pajama", pajama);
  f("pajama_Sprite", pajama_Sprite);
  f("shoes", shoes);
  f("shoessprite", shoessprite);
  f("shirt", shirt);
  f("shirt_sprite", shirt_sprite);
  f("frok", frok);
  f("froksprite", froksprite);
  f("band", band);
  f("Bandsprite", Bandsprite);
  f("shirtobject", shirtobject);
  f("frokobject", frokobject);
  f("hit", hit);
  f("hit1", hit1);
  f("_pjama", _pjama);
  f("_Shirt", _Shirt);
  f("_Band", _Band);
  f("_Shoes", _Shoes);
  f("NextBtn", NextBtn);
  f("audio", audio);
  f("SubmitCoin1", SubmitCoin1);
  f("SubmitCoin2", SubmitCoin2);
  f("SubmitCoin3", SubmitCoin3);
  f("SubmitCoin4", SubmitCoin4);
  f("SubmitCoin5", SubmitCoin5);
  f("Panel", Panel);
  checkPair(f, "pajama", pajama);
  checkPair(f, "shoes", shoes);
  checkPair(f, "shirt", shirt);
  checkPair(f, "frok", frok);
  checkPair(f, "band", band);
  checkPair(f, "shirtobject", shirtobject);
  checkPair(f, "frokobject", frokobject);
}

void DressUp_Controller::methods(engine::Methods& m) {
  m("OnclickPajama", &DressUp_Controller::OnclickPajama);
  m("OnClickShoes", &DressUp_Controller::OnClickShoes);
  m("OnclickShirt", &DressUp_Controller::OnclickShirt);
  m("OnclickFrok", &DressUp_Controller::OnclickFrok);
  m("OnClickBand", &DressUp_Controller::OnClickBand);
  m("OnClickSubGrid", &DressUp_Controller::OnClickSubGrid);
  m("Nextbtnmethod", &DressUp_Controller::Nextbtnmethod);
  // pick() asks for this method by the same string in invoke, so the two must change together.
  m("WaitPanel", &DressUp_Controller::WaitPanel);
  m("onclickNext", &DressUp_Controller::onclickNext);
}

void DressUp_Controller::Start() {
  // Both groups are also registered in fields(), but Start overwrites whatever was set there:
  // nothing picked, all coins still to pay.
  _pjama = _Shirt = _Band = _Shoes = false;
  SubmitCoin1 = SubmitCoin2 = SubmitCoin3 = SubmitCoin4 = SubmitCoin5 = true;
}

void DressUp_Controller::OnclickPajama(int a) {
  pick(pajama, "pajama", pajama_Sprite, a, required(pajama.at(0), "pajama").transform(),
       SubmitCoin1, _pjama, nullptr);
}

void DressUp_Controller::OnClickShoes(int a) {
  pick(shoes, "shoes", shoessprite, a, required(shoes.at(0), "shoes").transform(), SubmitCoin2,
       _Shoes, nullptr);
}

void DressUp_Controller::OnclickShirt(int a) {
  pick(shirt, "shirt", shirt_sprite, a, required(shirtobject.at(0), "shirtobject").transform(),
       SubmitCoin3, _Shirt, &DressUp_Controller::wearShirt);
}

void DressUp_Controller::OnclickFrok(int a) {
  // Sets _Shirt as the shirt does, since either one fills the top, but pays from its own coin
  // flag: trying a shirt and then a frock pays twice.
  pick(frok, "frok", froksprite, a, required(frokobject.at(0), "frokobject").transform(),
       SubmitCoin4, _Shirt, &DressUp_Controller::wearFrock);
}

void DressUp_Controller::OnClickBand(int a) {
  pick(band, "band", Bandsprite, a, required(band.at(0), "band").transform(), SubmitCoin5, _Band,
       nullptr);
}

// Static, so pick() can take it as a plain function pointer; garments that displace nothing pass
// nullptr.
void DressUp_Controller::wearShirt(DressUp_Controller& self) {
  showAll(self.frokobject, "frokobject", false);
  showAll(self.shirtobject, "shirtobject", true);
}

void DressUp_Controller::wearFrock(DressUp_Controller& self) {
  showAll(self.shirtobject, "shirtobject", false);
  showAll(self.frokobject, "frokobject", true);
}

void DressUp_Controller::pick(const Pair& pair, const char* name, const Pictures& pictures, int a,
                              engine::Transform& at, bool& coinFlag, bool& pickedFlag,
                              void (*swap)(DressUp_Controller&)) {
  Sound_Effect::Find().effect_SoundPlay();
  // coinFlag and pickedFlag refer to the caller's members, so a change here lasts into later
  // picks.
  if (coinFlag) {
    GiveCoin(at);
    coinFlag = false;
  }
  if (swap) swap(*this);
  // Choice 1 is index 0. A number outside the list makes at() throw before pickedFlag is set, so
  // it never counts as worn.
  const engine::SpriteAsset& picture = pictures.at(static_cast<std::size_t>(a - 1));
  for (const auto& sprite : pair) required(sprite, name).sprite = picture;
  TrayActions::sparkle(hit, hit1, at.position());
  // Set before the check below, so the pick that completes the outfit is counted in the same call.
  pickedFlag = true;
  Nextbtnmethod();
  // With picks at 0 s and 0.6 s, the hide at 1 s closes the panel 0.4 s after the second pick, and
  // the one at 1.6 s finds it already hidden.
  required(Panel, "Panel").setActive(true);
  // Every pick hides the panel a second after itself; an earlier hide is left to run.
  invoke("WaitPanel", kPanelSeconds);
}

void DressUp_Controller::OnClickSubGrid(int a) {
  Sound_Effect::Find().Click_SoundPlay();
  // The tab number is passed on as it came, without the shift to a 0-based index that pick()
  // makes.
  TrayActions::showOnly(SubGrid, a);
}

void DressUp_Controller::Nextbtnmethod() {
  // Checked after every pick, so the order of garments does not matter: with trousers, shoes and a
  // band on, a frock completes the outfit. Changing the shoes afterwards stops here, because _Band
  // was cleared.
  if (!(_Band && _pjama && _Shirt && _Shoes)) return;
  required(audio, "audio").play();
  required(NextBtn, "NextBtn").setActive(true);
  // Only a new band brings the cheer back: the other flags stay set.
  _Band = false;
}

void DressUp_Controller::WaitPanel() {
  required(Panel, "Panel").setActive(false);
}

void DressUp_Controller::GiveCoin(engine::Transform& pos) {
  level_rewards::giveCoinAt(pos);
}

void DressUp_Controller::onclickNext() {
  level_rewards::openLevelComplete();
}
