// Banner, interstitial and rewarded video of the first network, on the stand-in's clock.
#include "engine/ads/StandInAdmob.h"

#include "engine/ads/StandInAds.h"
#include "engine/ads/StandInLink.h"
#include "platform/Log.h"

namespace engine {
namespace {

// Plays the part of one ad network by handing callbacks to StandInAds, which runs them later in
// its own phase. The load, reward and end callbacks capture this, so they first check a token from
// link_ and do nothing once the ad object is gone. A full-screen ad must be loaded before each
// show, which uses it up. A banner instead shares a record with StandInAds and only changes the
// flags in it.
constexpr const char* kNoFill = "No fill";

// Registers its record on construction, before any ad is loaded; the record takes presses only
// while it is both loaded and visible, so show() may come before the load ends.
class Banner final : public platform::AdmobBannerView {
 public:
  Banner(StandInAds& ads, const std::string& unit, platform::AdSize size,
         platform::AdPosition position)
      : link_(ads) {
    StandInAds::Banner b;
    b.network = adNetworkName(AdNetwork::Admob);
    b.adUnit = unit;
    b.size = size;
    b.position = position;
    platform::log::info("Ad stand-in: AdMob {} banner for {} at place {}",
                        size == platform::AdSize::SmartBanner ? "smart" : "standard", unit,
                        static_cast<int>(position));
    state_ = ads.addBanner(std::move(b));
  }
  ~Banner() override {
    // StandInAds holds the record too, so it is only marked here; addBanner drops marked records
    // when the next banner is added.
    state_->destroyed = true;
    state_->visible = false;
  }
  void loadAd(const platform::AdRequest&) override {
    StandInAds* ads = link_.ads();
    // A request during a load is ignored, but a loaded banner may load again; if that fails, the
    // earlier ad stays loaded.
    if (!ads || loading_) return;
    loading_ = true;
    ads->load(AdNetwork::Admob, [this, alive = link_.token()](bool filled) {
      if (!alive.lock()) return;
      loading_ = false;
      if (filled) {
        state_->loaded = true;
        OnAdLoaded.emit();
      } else {
        OnAdFailedToLoad.emit(kNoFill);
      }
    });
  }
  void show() override { state_->visible = true; }
  void hide() override { state_->visible = false; }

 private:
  StandInLink link_;
  std::shared_ptr<StandInAds::Banner> state_;
  bool loading_ = false;
};

// What the interstitial and the rewarded video share: one ad at a time, loaded with the
// network's delay and fill and used up by its show.
template <class Base>
class FullScreenAd : public Base {
 public:
  bool isLoaded() const override { return loaded_; }

 protected:
  FullScreenAd(StandInAds& ads, const char* kind) : link_(ads), kind_(kind) {}

  void startLoad() {
    StandInAds* ads = link_.ads();
    // A request while loading or already loaded is ignored without an event, so loading_ and
    // loaded_ are never both true.
    if (!ads || loading_ || loaded_) return;
    loading_ = true;
    ads->load(AdNetwork::Admob, [this, alive = link_.token()](bool filled) {
      if (!alive.lock()) return;
      loading_ = false;
      loaded_ = filled;
      if (filled)
        this->OnAdLoaded.emit();
      else
        this->OnAdFailedToLoad.emit(kNoFill);
    });
  }

  // Puts the loaded ad on screen, closed with OnAdClosed; false when none is loaded (the SDK
  // has no event for that: a log line) or another ad is up.
  bool showLoaded(TestAd ad) {
    StandInAds* ads = link_.ads();
    if (!ads) return false;
    if (!loaded_) {
      platform::log::info("Ad stand-in: AdMob {} shown with none loaded", kind_);
      return false;
    }
    ad.network = adNetworkName(AdNetwork::Admob);
    ad.kind = kind_;
    ad.marks = platform::AdRequest::marks();
    // The reason for the end is not passed on: closed, skipped and failed ads all emit OnAdClosed.
    ad.onEnd = [this, alive = link_.token()](TestAd::End) {
      if (alive.lock()) this->OnAdClosed.emit();
    };
    // loaded_ is cleared only once the ad is up, so an ad refused because another is showing can
    // be shown later without a new load.
    if (!ads->showFullScreen(std::move(ad))) return false;
    loaded_ = false;
    return true;
  }

  StandInLink link_;

 private:
  // Only the pointer is kept, so it must outlive the ad; the derived classes pass string literals.
  const char* kind_;
  bool loading_ = false, loaded_ = false;
};

class Interstitial final : public FullScreenAd<platform::AdmobInterstitial> {
 public:
  explicit Interstitial(StandInAds& ads) : FullScreenAd(ads, "Interstitial") {}
  void loadAd(const platform::AdRequest&) override { startLoad(); }
  void show() override {
    // Handed to later rather than emitted here, so that the handler does not run inside the game's
    // call to show().
    if (showLoaded({})) link_.later([this] { OnAdOpening.emit(); });
  }
};

}  // namespace

// After a show the events come as opening and started, then the reward once the ad has run long
// enough, then closed. The reward is queued while the ad is still up, and an ad ended before that
// point gives none.
class StandInAdmob::Rewarded final : public FullScreenAd<platform::AdmobRewardBasedVideo> {
 public:
  explicit Rewarded(StandInAds& ads) : FullScreenAd(ads, "Rewarded video") {}
  void loadAd(const platform::AdRequest&, const std::string&) override { startLoad(); }
  void show() override {
    TestAd ad;
    ad.rewarded = true;
    ad.onWatched = [this, alive = link_.token()] {
      if (alive.lock()) OnAdRewarded.emit(platform::AdReward{1, "coins"});
    };
    if (!showLoaded(std::move(ad))) return;
    link_.later([this] {
      OnAdOpening.emit();
      OnAdStarted.emit();
    });
  }
};

// There is one rewarded service for the life of this object, and rewardBasedVideo returns that
// same one on every call.
StandInAdmob::StandInAdmob(StandInAds& ads)
    : ads_(ads), rewarded_(std::make_unique<Rewarded>(ads)) {}

// Defined here because Rewarded is incomplete in the header, and the unique_ptr needs the full
// type to destroy it.
StandInAdmob::~StandInAdmob() = default;

std::unique_ptr<platform::AdmobBannerView> StandInAdmob::createBanner(
    const std::string& adUnitId, platform::AdSize size, platform::AdPosition position) {
  return std::make_unique<Banner>(ads_, adUnitId, size, position);
}

std::unique_ptr<platform::AdmobInterstitial> StandInAdmob::createInterstitial(
    const std::string& adUnitId) {
  return std::make_unique<Interstitial>(ads_);
}

platform::AdmobRewardBasedVideo& StandInAdmob::rewardBasedVideo() {
  return *rewarded_;
}

}  // namespace engine
