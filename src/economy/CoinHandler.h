// The coin wallet of an activity scene and everything that pays into it: coin and star
// flights that jump from where a reward happened to the coin bar and the skill bar, the
// count-up of the bar, immediate adds and subtracts, the skill bar that pays a star when it is
// full, and the big coins of the level-complete pop-up with their count-up and doubling.
//
// Flights travel in world units. The HUD canvas that holds `_CoinParent` and the bars is the
// root of a canvas scaled by 1/108 (world units per canvas pixel) with centred anchors, so the
// transforms of its items read in world units as the flights need; see
// assets/prefabs/CoinBar.json. Start points are read from where they show on screen, so a
// reward may start at a world object or at an item of any canvas.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/LevelRewards.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/FoundByName.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace engine {
class AudioSource;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class CoinHandler : public engine::Behaviour, public level_rewards::Wallet {
 public:
  // The handler that started last; reads null before the first one starts or once its
  // scene is gone:  if (CoinHandler* h = CoinHandler::Instance.get().get()) ...
  static inline engine::Shared<engine::Ref<CoinHandler>> Instance{nullptr};

  // The highest wallet total that a coin flight still adds to.
  static constexpr int kFlightLimit = 999998;
  // Wallet and counter arithmetic that never overflows: totals stay within what the store
  // holds. Everything that adds to a stored count uses it.
  static int addClamped(int total, long long amount);

  // ---- coin and star flights ----
  engine::Prefab _CoinPrefeb;
  engine::Ref<engine::Transform> _CoinBar;
  engine::Ref<engine::GameObject> _CoinParent;
  engine::Ref<engine::Text> _CoinText;
  engine::Prefab _StarPrefeb;
  engine::Ref<engine::Transform> _StarBar;
  engine::Ref<engine::GameObject> _StarParent;
  // The two welcome flights at start. Screens that only show the wallet (the main page, the
  // selection screen) turn them off: there they would pay two coins for every visit.
  bool welcomeFlights = true;

  // ---- skill bar ----
  engine::Ref<engine::Image> _SkillBar;
  float _SkillBarSkillSet = 10;
  engine::Ref<engine::Text> _SkillStarText;
  bool _StopCorutine = false;  // set by CompleteSkillBar when done, cleared by the waiting fill

  // ---- level completion ----
  engine::Prefab _LevelCompleteCoinPrefeb;
  std::vector<engine::Ref<engine::Transform>> _LevelCompleteCoinPos;
  std::vector<int> _PositionIndexHolder = std::vector<int>(10, 0);
  int _CoinRange = 0;  // big coins of the open pop-up
  engine::Ref<engine::Text> _EarnCoinText;
  int _CountStar = 0;  // big coins tapped while this scene lives

  // ---- coin shop ----
  std::vector<engine::Ref<engine::GameObject>> _CoinPack1, _CoinPack2, _CoinPack3;
  std::vector<engine::Ref<engine::GameObject>> _CoinShado;
  std::vector<engine::Ref<engine::GameObject>> _CoinShine1, _CoinShine2, _CoinShine3;
  engine::Ref<engine::GameObject> _WatchVideoOpenPop_Btn;
  engine::Ref<engine::GameObject> _WatchVideoClosePop_Btn;

  // ---- awards ----
  void GenerateCoin(engine::Transform& _CoinPos) override;
  void GenerateCoin_Star(engine::Transform& _Pos) override;
  void GenerateStar(engine::Transform& _starPos);
  // The flights as routines, to be started on this handler (startRoutine). The start point
  // is read when the routine first runs.
  engine::Routine InstantiateCoin(engine::Transform& _CoinPos);
  engine::Routine InstantiateSkillStar(engine::Transform& _starPos);
  engine::Routine AddCoinEffect(int _AddCoin);
  void AddSimpleCoin(int _Amount) override;
  void DetectCoin(int _Amount);
  engine::Routine TestCoin();

  // ---- skill bar ----
  void ReSet_SkillBar();
  engine::Routine FillSkillBar(int addSkill);
  engine::Routine CompleteSkillBar();

  // ---- level completion ----
  void StartLevelCompleteCoin();
  engine::Routine ShowLevelCompleteCoin();
  engine::Routine AddLevelCompletePopUp(engine::GameObject& _Coin);
  static void ShuffleArray(std::vector<int>& Num);
  void GenerateCoinForBigCoin(engine::Transform& _Pos);
  void EarnCoinPopUp();
  engine::Routine AddCoinEffectInCoinPopUp(int _AddCoin);
  void DoubleTheEarnCoin() override;
  void OnClickNextBtn();

  // ---- coin shop (CoinHandlerShop.cpp) ----
  // Fills the three piles of the open shop one coin at a time; the close button waits for
  // pile 1.
  engine::Routine StartCoinEffect();
  engine::Routine ShopCoinEffect1();
  engine::Routine ShopCoinEffect2();
  engine::Routine ShopCoinEffect3();
  // Restarts (Mycoin) or stops (Resetcoin) the shine over coin `index` of a pile: only
  // coins 2, 4 and 5 shine, with the pile's shines 0, 1 and 2.
  void MycoinShine(int index, const std::vector<engine::Ref<engine::GameObject>>& Mtemp);
  void ResetcoinShine(int index, const std::vector<engine::Ref<engine::GameObject>>& Mtemp);
  // Clears the piles of a closing shop and lets it be opened again.
  engine::Routine ResetCoin();
  // Starts the filling (a fill still running from before is stopped first).
  void startCoinEffect();
  // Stops the filling and starts the clearing: no pile shows a coin after it.
  void startResetCoin();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // A place in the line of skill-bar fills: each fill waits for the ones before it, so every
  // step reads the value the previous step stored. Leaving the line (the routine ends, fails
  // or is stopped) lets the next one go.
  class FillTurn {
   public:
    explicit FillTurn(CoinHandler& handler);
    ~FillTurn();
    FillTurn(const FillTurn&) = delete;
    FillTurn& operator=(const FillTurn&) = delete;
    bool isFront() const;

   private:
    engine::Ref<CoinHandler> handler_;
    std::uint64_t id_;
  };
  // Counts a running CompleteSkillBar, so that a completion that fails cannot leave its
  // fill waiting for ever.
  class CompletionMark {
   public:
    explicit CompletionMark(CoinHandler& handler);
    ~CompletionMark();
    CompletionMark(const CompletionMark&) = delete;
    CompletionMark& operator=(const CompletionMark&) = delete;

   private:
    engine::Ref<CoinHandler> handler_;
  };

  engine::Routine shopCoinEffect(int pile);
  void checkShopPiles(engine::Fields& f) const;
  void stopShopRoutines();
  engine::RoutineHandle shopFill_;
  std::vector<engine::RoutineHandle> shopPiles_;
  engine::RoutineHandle shopReset_;

  engine::Routine flight(engine::Ref<engine::Transform> from, bool star);
  void showWallet(int total);
  void pulseWallet();
  // Buttons can start flights: the argument names the object they start from (empty: this
  // handler's own object).
  void generateCoinFrom(std::string from);
  void generateCoinStarFrom(std::string from);
  void generateStarFrom(std::string from);
  engine::Transform& startPoint(const std::string& from);

  // Found at the first reward and kept: every coin plays these.
  engine::FoundByName<engine::AudioSource> dropCoinSound_{"DropCoinSnd"};
  engine::FoundByName<engine::AudioSource> coinSound_{"COINSOUND"};
  engine::FoundByName<engine::ParticleSystem> coinBarBurst_{"CoinBarParticle"};
  std::deque<std::uint64_t> fillLine_;
  std::uint64_t lastFillTurn_ = 0;
  int completions_ = 0;
};
