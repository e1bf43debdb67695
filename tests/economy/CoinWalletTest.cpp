// The coin wallet: the first wallet and the welcome flights, the limit of coin flights,
// immediate adds and subtracts, flights that start together, and the path of one flight.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "core/GameManager.h"
#include "economy/CoinHandler.h"
#include "engine/Tintable.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/Pointer.h"

using test_support::loadFixture;
using test_support::object;
using test_support::play;

namespace {

// Looked up afresh on each call, since each test case builds its own runtime and scene. Usable
// only once a scene with a coin handler is loaded.
CoinHandler& handler() {
  return *CoinHandler::Instance.get().get();
}

// The number the player sees. Tests compare it with the stored TotalCoin to show that the two stay
// in step.
std::string walletText(engine::Runtime& rt) {
  return object(rt, "CoinBar/Hud/CoinPanel/CoinText").getComponent<engine::Text>()->text;
}

}  // namespace

// Follows one timeline: at about 0.4 s both flights are counted as earned, at about 0.85 s the
// wallet still holds 100, and at about 1.55 s both coins have been paid in. The earned count must
// not rise a second time on arrival.
TEST(CoinWallet, AFreshPlayerGets100CoinsAndTheWelcomeFlightsAddTwo) {
  engine::Runtime rt(test_support::gameOptions());
  loadFixture(rt, "coins_level");
  rt.tick(1 / 60.f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 100);
  EXPECT_EQ(walletText(rt), "100");
  // Both welcome flights have counted themselves as earned before anything arrived.
  play(rt, 0.4f);
  EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 2);
  play(rt, 0.45f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 100);
  play(rt, 0.7f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 102);
  EXPECT_EQ(walletText(rt), "102");
  EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 2);
}

TEST(CoinWallet, ARestartShowsWhatIsStoredBeforeAnyFlight) {
  struct Case {
    const char* name;
    std::function<void(platform::PreferenceStore&)> stored;
    std::string wallet;
    float fill;
    bool counterShown;
    std::string counter;
  };
  // A missing TotalCoin gives the starting 100, but a stored 0 is a real value and stays 0. The
  // star counter is hidden when no stars are stored.
  const std::vector<Case> cases = {
      {"fresh", [](platform::PreferenceStore&) {}, "100", 0.f, false, ""},
      {"returning",
       [](platform::PreferenceStore& p) {
         p.setInt("TotalCoin", 250);
         p.setFloat("SkillBarValue", 0.3f);
         p.setInt("SkillStarCount", 4);
       },
       "250", 0.3f, true, "4"},
      {"zero wallet kept", [](platform::PreferenceStore& p) { p.setInt("TotalCoin", 0); }, "0", 0.f,
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(test_support::gameOptions());
    // The preferences are filled before the scene loads, because the first frame already shows
    // them.
    c.stored(rt.prefs());
    loadFixture(rt, "coins_level");
    // A single frame, too short for a welcome flight to pay and change the number.
    rt.tick(1 / 60.f);
    EXPECT_EQ(walletText(rt), c.wallet);
    auto* bar = object(rt, "CoinBar/Hud/SkillPanel/SkillFill").getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
    auto& counter = object(rt, "CoinBar/Hud/SkillPanel/StarIcon/StarCount");
    EXPECT_EQ(counter.activeSelf(), c.counterShown);
    if (c.counterShown) {
      EXPECT_EQ(counter.getComponent<engine::Text>()->text, c.counter);
    }
  }
}

TEST(CoinWallet, CoinFlightsStopAtTheLimitAndSayWhy) {
  engine::Runtime rt(test_support::gameOptions());
  // One below the limit of 999999, so there is room for exactly one of the two welcome coins.
  rt.prefs().setInt("TotalCoin", 999998);
  platform::log::Capture log;
  loadFixture(rt, "coins_level");
  // The two welcome flights: the first still pays, the second finds the wallet full.
  play(rt, 1.1f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 999999);
  EXPECT_EQ(log.count("Coin exceed Limit"), 0);
  play(rt, 1.f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 999999);
  EXPECT_EQ(log.count("Coin exceed Limit"), 1);
  EXPECT_EQ(walletText(rt), "999999");
}

TEST(CoinWallet, ImmediateAddsAndSubtractsIgnoreTheLimitAndTheFloor) {
  struct Case {
    const char* name;
    int stored;
    int earned;
    std::function<void(CoinHandler&)> act;
    int expected;
  };
  // Worked through: 999999 + 20 = 1000019, past the limit of the flights; 20 - 30 = -10, below
  // zero; 150 + 2 * 14 = 178, twice the earned coins on top of the wallet. Adding INT_MAX to
  // 999999 would overflow an int, so the result stops at INT_MAX.
  const std::vector<Case> cases = {
      {"video reward over the limit", 999999, 0, [](CoinHandler& h) { h.AddSimpleCoin(20); },
       1000019},
      {"price above the wallet", 20, 0, [](CoinHandler& h) { h.DetectCoin(30); }, -10},
      {"doubling the level's coins", 150, 14, [](CoinHandler& h) { h.DoubleTheEarnCoin(); }, 178},
      {"an absurd amount stays a number", 999999, 0,
       [](CoinHandler& h) { h.AddSimpleCoin(INT_MAX); }, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(test_support::gameOptions());
    loadFixture(rt, "coins_level");
    play(rt, 3.f);  // the welcome flights are over
    // Set only after the welcome flights are over; a late one would add its coin to the stored
    // amount. The earned count, which those flights raised, is overwritten for the same reason.
    rt.prefs().setInt("TotalCoin", c.stored);
    GameManager::Instance()._TotalEarnCoin = c.earned;
    c.act(handler());
    // No frame has run since the call: the store and the text must both change at once.
    EXPECT_EQ(rt.prefs().getInt("TotalCoin"), c.expected);
    EXPECT_EQ(walletText(rt), std::to_string(c.expected));
    EXPECT_TRUE(object(rt, "CoinBar/CoinSounds/CountCoinSnd1")
                    .getComponent<engine::AudioSource>()
                    ->isPlaying());
    // The number pulses and settles.
    play(rt, 0.5f);
    EXPECT_NEAR(object(rt, "CoinBar/Hud/CoinPanel/CoinText").transform().localScale().x, 1.2f,
                0.01f);
    play(rt, 0.55f);
    EXPECT_NEAR(object(rt, "CoinBar/Hud/CoinPanel/CoinText").transform().localScale().x, 1.f,
                0.01f);
  }
}

TEST(CoinWallet, FlightsStartedTogetherAllPay) {
  engine::Runtime rt(test_support::gameOptions());
  loadFixture(rt, "coins_level");
  play(rt, 3.f);
  const int before = rt.prefs().getInt("TotalCoin");
  engine::Transform& spot = object(rt, "Spot").transform();
  // All five start within one frame, so a flight that overwrote another's state would lose a coin.
  for (int i = 0; i < 5; ++i) handler().GenerateCoin(spot);
  // Counted at the start of the flight, before any coin lands: 2 from the welcome flights and 5
  // from here.
  EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 2 + 5);
  play(rt, 2.f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), before + 5);
  EXPECT_EQ(walletText(rt), std::to_string(before + 5));
}

TEST(CoinWallet, AMissingBarBurstCostsOnlyTheSparkle) {
  engine::Runtime rt(test_support::gameOptions());
  loadFixture(rt, "coins_level");
  play(rt, 3.f);
  rt.destroy(&object(rt, "CoinBar/Hud/CoinPanel/CoinIcon/CoinBarParticle"));
  rt.tick(1 / 60.f);
  // Listening starts after the burst is destroyed and a frame has passed, so the error found below
  // belongs to the flight itself.
  platform::log::Capture log;
  const int before = rt.prefs().getInt("TotalCoin");
  handler().GenerateCoin(object(rt, "Spot").transform());
  play(rt, 2.f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), before + 1);
  EXPECT_TRUE(log.containsError("CoinHandler: no CoinBarParticle particle system in the scene"));
}

// One flight on a bare rig: where the piece is made, where it goes, how it shrinks (by its
// world x, mirrored left of the centre), fades and goes away.
TEST(CoinWallet, AFlightJumpsToItsBarScalesByItsXFadesAndEnds) {
  struct Case {
    const char* name;
    bool star;
    float x;  // the start and the bar share it, so the piece's x stays put
    float scale;
    float destroyedAfter;
  };
  // The final scale is the world x divided by 5: 5 gives 1, -2.5 gives -0.5, 0 gives 0 and 4 gives
  // 0.8. Coins and stars follow the same rule, but a star is destroyed 0.1 s sooner.
  const std::vector<Case> cases = {
      {"coin right of the centre", false, 5.f, 1.f, 3.0f},
      {"coin left of the centre is mirrored", false, -2.5f, -0.5f, 3.0f},
      {"coin at the centre shrinks away", false, 0.f, 0.f, 3.0f},
      {"star", true, 4.f, 0.8f, 2.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(test_support::gameOptions());
    loadFixture(rt, "coins_rig");
    // Longer than the 3 s a coin piece lives, so no welcome piece is left to upset the child count
    // below.
    play(rt, 3.5f);  // the welcome flights are over and their pieces gone
    engine::GameObject& bar = object(rt, c.star ? "StarBar" : "CoinBar");
    // Bar and spot share their x, so the jump runs straight up from y -2 to y 4 and the scale can
    // be foretold from one number.
    bar.transform().setPosition({c.x, 4, 0});
    engine::GameObject& spot = object(rt, "Spot");
    spot.transform().setPosition({c.x, -2, 0});
    const int coins = rt.prefs().getInt("TotalCoin");
    const float fill = rt.prefs().getFloat("SkillBarValue");

    if (c.star)
      handler().GenerateStar(spot.transform());
    else
      handler().GenerateCoin(spot.transform());
    engine::Transform& flights = object(rt, "Flights").transform();
    // The index used next rests on this count: with the rig's own children there are four after
    // the launch, and the new piece is the third.
    ASSERT_EQ(flights.childCount(), 4);
    engine::GameObject& piece = flights.child(2)->gameObject();
    EXPECT_EQ(piece.name, c.star ? "Star(Clone)" : "Coin(Clone)");
    EXPECT_NEAR(piece.transform().position().y, -2.f, 1e-4f);
    // The plain reference says nothing about whether the piece still exists. This one turns false
    // when it is destroyed, and is checked before the piece is touched late in the flight.
    engine::Ref<engine::GameObject> alive(&piece);

    play(rt, 0.25f);
    EXPECT_TRUE(piece.getComponent<engine::AudioSource>()->isPlaying());
    play(rt, 1.3f);  // the jump is over and the scale has gone most of its way
    EXPECT_NEAR(piece.transform().position().x, c.x, 1e-4f);
    EXPECT_NEAR(piece.transform().position().y, 4.f, 1e-3f);
    play(rt, 0.2f);
    EXPECT_NEAR(piece.transform().localScale().x, c.scale, 1e-3f);
    EXPECT_NEAR(piece.transform().localScale().y, c.scale, 1e-3f);
    // Each kind pays into its own store and leaves the other alone: a star adds 0.1 to the skill
    // bar, a coin adds 1 to the wallet.
    if (c.star) {
      EXPECT_EQ(rt.prefs().getInt("TotalCoin"), coins);
      EXPECT_NEAR(rt.prefs().getFloat("SkillBarValue"), fill + 0.1f, 1e-5f);
    } else {
      EXPECT_EQ(rt.prefs().getInt("TotalCoin"), coins + 1);
      EXPECT_FLOAT_EQ(rt.prefs().getFloat("SkillBarValue"), fill);
    }
    play(rt, 1.f);  // 2.75 s: faded out, not yet gone
    ASSERT_TRUE(alive);
    EXPECT_LT(piece.getComponent<engine::Tintable>()->tint().a, 0.05f);
    // Brings the time to 0.05 s before the expected end, and the next step to 0.05 s after it. For
    // a coin that is 2.95 s and 3.05 s, for a star 2.85 s and 2.95 s.
    play(rt, c.destroyedAfter - 2.75f - 0.05f);
    EXPECT_TRUE(alive);
    play(rt, 0.1f);
    EXPECT_FALSE(alive);
  }
}

TEST(CoinWallet, AFlightWhosePieceIsGoneStillPays) {
  engine::Runtime rt(test_support::gameOptions());
  loadFixture(rt, "coins_rig");
  play(rt, 3.5f);
  const int coins = rt.prefs().getInt("TotalCoin");
  handler().GenerateCoin(object(rt, "Spot").transform());
  // Destroyed before the flight has had a single frame, so every later step finds its piece
  // missing. The payment must not depend on the piece, or the player would lose a coin already
  // counted as earned.
  rt.destroy(&object(rt, "Flights").transform().child(2)->gameObject());
  play(rt, 1.2f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), coins + 1);
}
