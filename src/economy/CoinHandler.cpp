// Coin wallet, coin and star flights, skill bar and the level-complete coins.
#include "economy/CoinHandler.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "core/StoredKeys.h"
#include "economy/CoinMethod.h"
#include "economy/PopUpHandler.h"
#include "economy/RewardRandom.h"
#include "engine/FoundByName.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Screen.h"
#include "engine/Tintable.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

// Rewards reach the stored wallet by two routes: a flight, which travels for about a second and
// then starts the count-up or a skill-bar fill, and the direct adds and subtracts, which change
// the store at once. The preference store holds the wallet total, the star count and the bar's
// value; the texts and the bar only show them. GameManager's _TotalEarnCoin gathers what the scene
// earned and feeds the level-complete count. Skill-bar fills run one after another through
// fillLine_, and a fill that reaches the end starts CompleteSkillBar and waits for it before it
// takes its next step.
SALON_COMPONENT(CoinHandler);

namespace {

using engine::Tween;
using engine::Vec3;

constexpr engine::Color kSkillFlash{255 / 255.f, 137 / 255.f, 137 / 255.f, 1};

// Plays the audio source of the named object when the scene has one.
void playNamed(std::string_view name) {
  if (engine::GameObject* o = engine::find(name))
    if (auto* source = o->getComponent<engine::AudioSource>()) source->play();
}

void stopNamed(std::string_view name) {
  if (engine::GameObject* o = engine::find(name))
    if (auto* source = o->getComponent<engine::AudioSource>()) source->stop();
}

// Scales an object on x and y, keeping z.
engine::TweenHandle scaleXY(engine::GameObject& o, float s, float seconds) {
  // The current z is read when the tween is made and passed back as its target, so the tween
  // leaves depth scale as it was.
  Vec3 now = o.transform().localScale();
  return Tween::scale(o, Vec3{s, s, now.z}, seconds).ease(engine::Ease::Linear);
}

// Where a transform shows on screen, in world units. A UI item's transform reads in the
// units of its canvas, so items are found through the canvas layout instead.
Vec3 shownPosition(const engine::Transform& t) {
  // The transform's own position serves objects outside a canvas, and its z is kept in each case,
  // since the canvas layout gives only x and y.
  Vec3 p = t.position();
  engine::GameObject& o = t.gameObject();
  if (!o.getComponentInParent<engine::Canvas>()) return p;
  auto* ui = o.runtime().system<engine::UiSystem>();
  engine::UiSystem::Node n;
  if (!ui || !ui->place(o, n))
    return p;  // not laid out (inactive): its transform is the best guess
  // An item with a rectangle is measured at the rectangle's centre, wherever its pivot lies:
  // rectMin (10, 20) with size (100, 40) gives (60, 40). An item without one is measured at its
  // local origin.
  bool hasRect = n.rect || o.getComponent<engine::Canvas>();
  engine::Vec2 canvas =
      n.hitMatrix.apply(hasRect ? n.rectMin + n.rectSize / 2 : engine::Vec2{0, 0});
  // The point goes from canvas units to screen units to world units, so items of differently
  // scaled canvases end in the one space the flights use.
  engine::Vec2 world = engine::Screen::screenToWorld(engine::Screen::canvasToScreen(canvas));
  return {world.x, world.y, p.z};
}

}  // namespace

// ---------------------------------------------------------------- scene data

void CoinHandler::fields(engine::Fields& f) {
  f("_CoinPrefeb", _CoinPrefeb);
  f("_CoinBar", _CoinBar);
  f("_CoinParent", _CoinParent);
  f("_CoinText", _CoinText);
  f("_StarPrefeb", _StarPrefeb);
  f("_StarBar", _StarBar);
  f("_StarParent", _StarParent);
  f("welcomeFlights", welcomeFlights);
  f("_SkillBar", _SkillBar);
  f("_SkillBarSkillSet", _SkillBarSkillSet);
  f("_SkillStarText", _SkillStarText);
  f("_LevelCompleteCoinPrefeb", _LevelCompleteCoinPrefeb);
  f("_LevelCompleteCoinPos", _LevelCompleteCoinPos);
  f("_PositionIndexHolder", _PositionIndexHolder);
  f("_EarnCoinText", _EarnCoinText);
  f("_CoinPack1", _CoinPack1);
  f("_CoinPack2", _CoinPack2);
  f("_CoinPack3", _CoinPack3);
  f("_CoinShado", _CoinShado);
  f("_CoinShine1", _CoinShine1);
  f("_CoinShine2", _CoinShine2);
  f("_CoinShine3", _CoinShine3);
  f("_WatchVideoOpenPop_Btn", _WatchVideoOpenPop_Btn);
  f("_WatchVideoClosePop_Btn", _WatchVideoClosePop_Btn);
  // Runs last because it reads the pile, shine and shadow lists that the lines above bind.
  checkShopPiles(f);
}

void CoinHandler::methods(engine::Methods& m) {
  // These three names are bound to the versions that take an object's name, since a button can
  // pass text but no Transform; code calls the public methods of the same names directly.
  m("GenerateCoin", &CoinHandler::generateCoinFrom);
  m("GenerateCoin_Star", &CoinHandler::generateCoinStarFrom);
  m("GenerateStar", &CoinHandler::generateStarFrom);
  m("AddCoinEffect", &CoinHandler::AddCoinEffect);
  m("AddSimpleCoin", &CoinHandler::AddSimpleCoin);
  m("DetectCoin", &CoinHandler::DetectCoin);
  m("TestCoin", &CoinHandler::TestCoin);
  m("ReSet_SkillBar", &CoinHandler::ReSet_SkillBar);
  m("FillSkillBar", &CoinHandler::FillSkillBar);
  m("CompleteSkillBar", &CoinHandler::CompleteSkillBar);
  m("StartLevelCompleteCoin", &CoinHandler::StartLevelCompleteCoin);
  m("ShowLevelCompleteCoin", &CoinHandler::ShowLevelCompleteCoin);
  m("EarnCoinPopUp", &CoinHandler::EarnCoinPopUp);
  m("AddCoinEffectInCoinPopUp", &CoinHandler::AddCoinEffectInCoinPopUp);
  m("DoubleTheEarnCoin", &CoinHandler::DoubleTheEarnCoin);
  m("OnClickNextBtn", &CoinHandler::OnClickNextBtn);
  m("StartCoinEffect", &CoinHandler::StartCoinEffect);
  m("ShopCoinEffect1", &CoinHandler::ShopCoinEffect1);
  m("ShopCoinEffect2", &CoinHandler::ShopCoinEffect2);
  m("ShopCoinEffect3", &CoinHandler::ShopCoinEffect3);
  m("ResetCoin", &CoinHandler::ResetCoin);
}

// ---------------------------------------------------------------- start

// The levels and the services pay through the core's wallet, which is this handler.
void CoinHandler::Awake() {
  level_rewards::setWallet(*this, *this);
}

void CoinHandler::Start() {
  platform::PreferenceStore& prefs = engine::prefs();
  // The test is for the key and not for the value, so a player who has spent down to 0 does not
  // get the first wallet again.
  if (!prefs.hasKey(stored_keys::TotalCoin))
    prefs.setInt(stored_keys::TotalCoin, stored_keys::kFirstWallet);
  Instance = engine::Ref<CoinHandler>(this);
  showWallet(prefs.getInt(stored_keys::TotalCoin));
  ReSet_SkillBar();
  // The earned total starts afresh with each scene. It must be cleared before the welcome flights
  // start, because they count towards it.
  GameManager::Instance()._TotalEarnCoin = 0;
  if (welcomeFlights) startRoutine(TestCoin());
}

// Two rounds 0.3 s apart, each with a coin and a star, so a start with welcome flights pays 2
// coins and 2 skill steps in all.
engine::Routine CoinHandler::TestCoin() {
  for (int i = 0; i < 2; ++i) {
    GenerateCoin_Star(transform());
    co_await engine::wait(0.3f);
  }
}

// ---------------------------------------------------------------- flights

void CoinHandler::GenerateCoin(engine::Transform& _CoinPos) {
  startRoutine(InstantiateCoin(_CoinPos));
}

void CoinHandler::GenerateCoin_Star(engine::Transform& _Pos) {
  // The coin and the star are separate routines from the same point; each pays its own award, and
  // neither waits for the other.
  startRoutine(InstantiateCoin(_Pos));
  startRoutine(InstantiateSkillStar(_Pos));
}

void CoinHandler::GenerateStar(engine::Transform& _starPos) {
  startRoutine(InstantiateSkillStar(_starPos));
}

engine::Routine CoinHandler::InstantiateCoin(engine::Transform& _CoinPos) {
  // The reference is turned into a Ref before the routine exists, so the routine's frame holds
  // something that can be tested later and not a bare reference that could dangle.
  return flight(engine::Ref<engine::Transform>(&_CoinPos), false);
}

engine::Routine CoinHandler::InstantiateSkillStar(engine::Transform& _starPos) {
  return flight(engine::Ref<engine::Transform>(&_starPos), true);
}

// Timeline of one flight: the piece starts its 1.5 s jump at once, its own sound plays at 0.2 s,
// the award and the shrinking start at 1.0 s, and the fade starts at 1.5 s, when the jump ends.
// The fade takes ten steps of 0.1 s. The piece is held through a Ref and tested again after each
// wait, since the scene may destroy it meanwhile.
engine::Routine CoinHandler::flight(engine::Ref<engine::Transform> from, bool star) {
  // Only coins count as earned, and they count at take-off, a second before the wallet is paid.
  if (!star) GameManager::Instance()._TotalEarnCoin += 1;
  if (auto* drop = dropCoinSound_.get()) drop->play();
  engine::Transform& start = required(from, star ? "_starPos" : "_CoinPos");
  engine::GameObject& parent =
      required(star ? _StarParent : _CoinParent, star ? "_StarParent" : "_CoinParent");
  engine::Transform& bar = required(star ? _StarBar : _CoinBar, star ? "_StarBar" : "_CoinBar");
  // Both ends are read once, here; a start object or bar that moves later does not bend the
  // flight.
  Vec3 startAt = shownPosition(start);
  Vec3 target = shownPosition(bar);
  engine::GameObject* made =
      engine::instantiate(star ? _StarPrefeb : _CoinPrefeb, &parent.transform());
  engine::Ref<engine::GameObject> piece(made);
  // The sibling index decides where the piece is drawn among the parent's children, so reordering
  // those children changes what covers it.
  made->transform().setSiblingIndex(2);
  made->transform().setPosition(startAt);
  Tween::jump(*made, target, 1.f, 1, 1.5f);
  co_await engine::wait(0.2f);

  // The award does not depend on the piece: a coin whose picture was lost still pays.
  if (piece)
    if (auto* source = piece->getComponent<engine::AudioSource>()) source->play();
  co_await engine::wait(0.8f);

  // The scale follows the piece's world x, as the bars are laid out to the right of the
  // screen's centre (about 0.2 x 4 world units: a little smaller as it nears its bar).
  if (piece) {
    // A piece at world x 4 shrinks to 0.8. The position is sampled once, while the jump is still
    // under way, and the scale is not updated after that.
    float s = 0.2f * piece->transform().position().x;
    scaleXY(*piece, s, 0.7f);
    Tween::rotateZ(*piece, 90.f, 0.7f).ease(engine::Ease::Linear).loop(engine::Loop::PingPong);
  }
  if (star)
    startRoutine(FillSkillBar(1));
  else
    startRoutine(AddCoinEffect(1));
  // This wait holds the fade back until the jump has landed: 0.2 + 0.8 + 0.5 s equals the jump's
  // 1.5 s.
  co_await engine::wait(0.5f);

  // Alpha drops by 0.1 a step, so a fully opaque piece is invisible after the tenth; the loop ends
  // early when the piece is gone. The colour part is set to white on each step, whatever tint the
  // prefab had.
  for (int i = 0; i < 10 && piece; ++i) {
    if (auto* look = piece->getComponent<engine::Tintable>()) {
      engine::Color c = look->tint();
      look->setTint({1, 1, 1, c.a - 0.1f});
    }
    co_await engine::wait(0.1f);
  }
  if (piece) engine::destroy(piece.get(), star ? 0.4f : 0.5f);
}

// ---------------------------------------------------------------- wallet

void CoinHandler::showWallet(int total) {
  required(_CoinText, "_CoinText").text = std::to_string(total);
}

// The whole amount is stored first and the counting is only display, so a count-up that is cut
// short has still paid. With a total of 100 and 3 coins to add, the store goes to 103 at once
// while the text shows 101, 102 and 103, 0.05 s apart.
engine::Routine CoinHandler::AddCoinEffect(int _AddCoin) {
  platform::log::info("Im call");
  platform::PreferenceStore& prefs = engine::prefs();
  const int t = prefs.getInt(stored_keys::TotalCoin);
  // The limit is tested on the total before the add: 999998 still takes a coin and becomes 999999,
  // and from there flights add nothing. The direct adds do not have this limit.
  if (t > kFlightLimit) {
    platform::log::info("Coin exceed Limit");
  } else {
    prefs.setInt(stored_keys::TotalCoin, addClamped(t, _AddCoin));
    for (int i = 0; i < _AddCoin; ++i) {
      platform::log::info("print");
      showWallet(addClamped(t, i + 1));
      co_await engine::wait(0.05f);
      if (auto* count = coinSound_.get()) count->play();
    }
    // Overlapping count-ups show each other's numbers for a moment; each one ends on the
    // stored total so that the bar never stays behind the wallet.
    showWallet(engine::prefs().getInt(stored_keys::TotalCoin));
    scaleXY(required(_CoinText, "_CoinText").gameObject(), 1.2f, 0.5f);
    if (auto* particles = coinBarBurst_.get())
      particles->play();
    else
      platform::log::error("CoinHandler: no CoinBarParticle particle system in the scene");
    co_await engine::wait(0.5f);
  }
  // Reached on both paths, so the text also returns to normal size when the limit turned the coin
  // away.
  scaleXY(required(_CoinText, "_CoinText").gameObject(), 1.f, 0.5f);
}

int CoinHandler::addClamped(int total, long long amount) {
  // The sum is made in 64 bits and then clamped, so 2147483647 + 1 stays 2147483647 and does not
  // wrap to a negative total.
  long long v = static_cast<long long>(total) + amount;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

void CoinHandler::AddSimpleCoin(int _Amount) {
  playNamed("CountCoinSnd1");
  platform::PreferenceStore& prefs = engine::prefs();
  int v = addClamped(prefs.getInt(stored_keys::TotalCoin), _Amount);
  // Stored before it is shown: the wallet must not depend on the display.
  prefs.setInt(stored_keys::TotalCoin, v);
  showWallet(v);
  pulseWallet();
}

void CoinHandler::DetectCoin(int _Amount) {
  playNamed("CountCoinSnd1");
  platform::PreferenceStore& prefs = engine::prefs();
  // The amount is widened before it is negated, because the negative of the smallest int does not
  // fit in an int.
  int v = addClamped(prefs.getInt(stored_keys::TotalCoin), -static_cast<long long>(_Amount));
  prefs.setInt(stored_keys::TotalCoin, v);
  showWallet(v);
  pulseWallet();
}

void CoinHandler::pulseWallet() {
  engine::GameObject& text = required(_CoinText, "_CoinText").gameObject();
  scaleXY(text, 1.2f, 0.5f);
  // The delay equals the length of the first tween, so the text grows for 0.5 s and then shrinks
  // back; without it both tweens would pull on the same scale at once.
  scaleXY(text, 1.f, 0.5f).delay(0.5f);
}

// ---------------------------------------------------------------- skill bar

void CoinHandler::ReSet_SkillBar() {
  platform::PreferenceStore& prefs = engine::prefs();
  engine::Text& counter = required(_SkillStarText, "_SkillStarText");
  // The counter is hidden at zero stars, and its text is then left as it was. Showing it again
  // needs a count other than 0.
  int stars = prefs.getInt(stored_keys::SkillStarCount);
  if (stars != 0) {
    counter.text = std::to_string(stars);
    counter.gameObject().setActive(true);
  } else {
    counter.gameObject().setActive(false);
  }
  // The bar is set straight to the stored value without a tween, which is also how a completed bar
  // is emptied.
  required(_SkillBar, "_SkillBar").setFillAmount(prefs.getFloat(stored_keys::SkillBarValue));
}

CoinHandler::FillTurn::FillTurn(CoinHandler& handler)
    : handler_(&handler), id_(++handler.lastFillTurn_) {
  // Ids come from a growing counter and are not reused, so each place in the line can be told
  // apart even when several fills wait.
  handler.fillLine_.push_back(id_);
}

CoinHandler::FillTurn::~FillTurn() {
  // Erases by id and not from the front, because a fill that is stopped while still waiting leaves
  // from the middle of the line. The handler may already be gone, hence the test.
  if (CoinHandler* h = handler_.get()) std::erase(h->fillLine_, id_);
}

bool CoinHandler::FillTurn::isFront() const {
  CoinHandler* h = handler_.get();
  return h && !h->fillLine_.empty() && h->fillLine_.front() == id_;
}

CoinHandler::CompletionMark::CompletionMark(CoinHandler& handler) : handler_(&handler) {
  ++handler.completions_;
}

CoinHandler::CompletionMark::~CompletionMark() {
  // Runs however the completion ends, so completions_ falls back to 0 even after an exception; the
  // waiting fill relies on that.
  if (CoinHandler* h = handler_.get()) --h->completions_;
}

// Each step reads the stored value, animates the bar to value + step and only then stores it. With
// _SkillBarSkillSet at 10 a step is 0.1, so ten steps fill an empty bar.
engine::Routine CoinHandler::FillSkillBar(int addSkill) {
  // The place in line is taken before anything else and kept in the routine's frame until it ends,
  // so fills run in the order in which they joined.
  FillTurn turn(*this);
  if (!turn.isFront()) co_await engine::until([&turn] { return turn.isFront(); });
  // Written as a negated comparison so that NaN is refused along with zero and negative values,
  // before the division below.
  if (!(_SkillBarSkillSet > 0))
    throw std::invalid_argument("_SkillBarSkillSet must be positive, is " +
                                std::to_string(_SkillBarSkillSet));
  // The same number serves as the share of the bar and as the tween's length in seconds: at 10 a
  // step fills a tenth of the bar in 0.1 s, with the flash colour on for the second half.
  const float step = 1.f / _SkillBarSkillSet;
  for (int i = 0; i < addSkill; ++i) {
    // Read anew on each pass, because a completion during the previous pass has set the stored
    // value back to 0.
    const float cur = engine::prefs().getFloat(stored_keys::SkillBarValue);
    Tween::fill(required(_SkillBar, "_SkillBar").gameObject(), cur + step, step)
        .ease(engine::Ease::Linear);
    co_await engine::wait(step / 2);
    required(_SkillBar, "_SkillBar").color = kSkillFlash;
    co_await engine::wait(step / 2);
    engine::prefs().setFloat(stored_keys::SkillBarValue, cur + step);
    required(_SkillBar, "_SkillBar").color = engine::Color::white();
    if (engine::prefs().getFloat(stored_keys::SkillBarValue) >= 1.f) {
      startRoutine(CompleteSkillBar());
      // Waits while still holding the front place, so neither this fill's next step nor the fills
      // behind it can add to a bar that is about to be emptied. The flag releases the wait after a
      // normal completion, the count after a failed one.
      co_await engine::until([this] { return _StopCorutine || completions_ == 0; });
      // Cleared by the waiting side; left set, it would let the next full bar go on without
      // waiting for its completion.
      _StopCorutine = false;
    }
  }
}

engine::Routine CoinHandler::CompleteSkillBar() {
  CompletionMark mark(*this);
  platform::PreferenceStore& prefs = engine::prefs();
  // The star is stored before the first wait, so it is kept even if the scene closes during the
  // animation.
  prefs.setInt(stored_keys::SkillStarCount,
               addClamped(prefs.getInt(stored_keys::SkillStarCount), 1));
  engine::GameObject& counter = required(_SkillStarText, "_SkillStarText").gameObject();
  counter.setActive(true);
  scaleXY(counter, 1.2f, 0.5f);
  if (auto* source = counter.getComponent<engine::AudioSource>()) source->play();
  co_await engine::wait(0.5f);
  scaleXY(required(_SkillStarText, "_SkillStarText").gameObject(), 1.f, 0.5f);
  // The value must be zeroed before ReSet_SkillBar, which draws the bar from the store.
  engine::prefs().setFloat(stored_keys::SkillBarValue, 0.f);
  ReSet_SkillBar();
  // Set last, as it releases the fill, which then reads the stored value for its next step.
  _StopCorutine = true;
}

// ---------------------------------------------------------------- level completion

void CoinHandler::StartLevelCompleteCoin() {
  startRoutine(ShowLevelCompleteCoin());
}

void CoinHandler::ShuffleArray(std::vector<int>& Num) {
  const int n = static_cast<int>(Num.size());
  for (int i = 0; i < n; ++i) {
    // Each place swaps with itself or a later one, so entries already placed stay put and the list
    // keeps the same numbers in a new order. An empty list is left alone.
    int r = RewardRandom::Range(i, n - 1);
    std::swap(Num.at(static_cast<std::size_t>(i)), Num.at(static_cast<std::size_t>(r)));
  }
}

engine::Routine CoinHandler::ShowLevelCompleteCoin() {
  // The index list is shuffled and its first _CoinRange entries are used, so as long as its
  // numbers differ, no two coins fall into the same slot.
  ShuffleArray(_PositionIndexHolder);
  _CoinRange = RewardRandom::Range(5, 7);
  for (int i = 1; i <= _CoinRange; ++i) {
    // at() throws when the list is shorter than the number of coins, or on the next line when an
    // index has no slot.
    int slotIndex = _PositionIndexHolder.at(static_cast<std::size_t>(i - 1));
    engine::Ref<engine::Transform> slot =
        _LevelCompleteCoinPos.at(static_cast<std::size_t>(slotIndex));
    float slotX = required(slot, "_LevelCompleteCoinPos").localPosition().x;
    engine::GameObject* coin = engine::instantiate(
        _LevelCompleteCoinPrefeb, &required(_CoinParent, "_CoinParent").transform());
    // Refs are taken before the wait because the pop-up can close and destroy the coin during it.
    engine::Ref<engine::GameObject> made(coin);
    // The face (the first child) starts above the screen over its slot and drops into it.
    engine::Ref<engine::GameObject> face(&coin->transform().child(0)->gameObject());
    // Height and x are local to the coin here, while the drop below aims at the slot's world y.
    face->transform().setLocalPosition({slotX, 6.2f, 0});
    co_await engine::wait(0.1f);
    if (!made || !face) continue;
    Tween::moveY(*face, required(slot, "_LevelCompleteCoinPos").position().y, 0.7f)
        .ease(engine::Ease::Linear);
    startRoutine(AddLevelCompletePopUp(*made));
  }
}

engine::Routine CoinHandler::AddLevelCompletePopUp(engine::GameObject& _Coin) {
  engine::Ref<engine::GameObject> coin(&_Coin);
  // As long as the drop, so the effect is assigned about when the face reaches its slot.
  co_await engine::wait(0.7f);
  if (!coin) co_return;
  auto* method = coin->transform().child(0)->gameObject().getComponent<CoinMethod>();
  if (!method) throw std::runtime_error("the big coin's first child has no CoinMethod");
  method->AssignEffect();
}

void CoinHandler::GenerateCoinForBigCoin(engine::Transform& _Pos) {
  _CountStar += 1;
  GenerateCoin_Star(_Pos);
  // The count climbs by one a call, so the equality holds once for a pop-up: with _CoinRange at 6,
  // the sixth coin opens the counter.
  if (_CountStar == _CoinRange) {
    platform::log::info("AvtiveNext PopUp");
    required(PopUpHandler::Instance.get(), "PopUpHandler.Instance")
        .ActiveLevelComplete_CoinCounterPopUp();
  }
  GameManager::Instance()._TotalEarnCoin += 1;
}

void CoinHandler::EarnCoinPopUp() {
  // The total is taken now, and coins earned while the count runs do not join it.
  startRoutine(AddCoinEffectInCoinPopUp(GameManager::Instance()._TotalEarnCoin));
}

// Display only: the wallet is not touched. A total of 20 counts for 2 s after the first second's
// pause, and a total of 0 leaves the text as it was. The next button appears only after the count
// has finished.
engine::Routine CoinHandler::AddCoinEffectInCoinPopUp(int _AddCoin) {
  co_await engine::wait(1.f);
  playNamed("CountCoinSnd");
  platform::log::info("Im call");
  for (int i = 0; i < _AddCoin; ++i) {
    platform::log::info("print");
    required(_EarnCoinText, "_EarnCoinText").text = std::to_string(i + 1);
    co_await engine::wait(0.1f);
  }
  stopNamed("CountCoinSnd");
  scaleXY(required(_EarnCoinText, "_EarnCoinText").gameObject(), 1.2f, 0.5f);
  co_await engine::wait(0.5f);
  scaleXY(required(_EarnCoinText, "_EarnCoinText").gameObject(), 1.f, 0.5f);
  PopUpHandler& popUps = required(PopUpHandler::Instance.get(), "PopUpHandler.Instance");
  engine::GameObject& next = required(popUps._NextBtn, "_NextBtn");
  next.setActive(true);
  scaleXY(next, 1.f, 0.5f);
}

void CoinHandler::DoubleTheEarnCoin() {
  AddSimpleCoin(2 * GameManager::Instance()._TotalEarnCoin);
}

void CoinHandler::OnClickNextBtn() {
  engine::loadScene("SplashScene");
}

// ---------------------------------------------------------------- flights from buttons

engine::Transform& CoinHandler::startPoint(const std::string& from) {
  if (from.empty()) return transform();
  engine::GameObject* o = engine::find(from);
  // A misspelt or inactive name fails loudly and does not start the flight from some other place.
  if (!o) throw std::invalid_argument("no active object named " + from + " to start a flight at");
  return o->transform();
}

void CoinHandler::generateCoinFrom(std::string from) {
  GenerateCoin(startPoint(from));
}

void CoinHandler::generateCoinStarFrom(std::string from) {
  GenerateCoin_Star(startPoint(from));
}

void CoinHandler::generateStarFrom(std::string from) {
  GenerateStar(startPoint(from));
}
