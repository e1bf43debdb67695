// Banner, interstitial and rewarded video of the first network, on the stand-in's clock.
#include "engine/ads/StandInAdmob.h"

#include "engine/ads/StandInAds.h"
#include "engine/ads/StandInLink.h"
#include "platform/Log.h"

namespace engine {
namespace {

constexpr const char* kNoFill = "No fill";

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
    state_->destroyed = true;
    state_->visible = false;
  }
  void loadAd(const platform::AdRequest&) override {
    StandInAds* ads = link_.ads();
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

class Interstitial final : public platform::AdmobInterstitial {
 public:
  Interstitial(StandInAds& ads, std::string unit) : link_(ads), unit_(std::move(unit)) {}
  void loadAd(const platform::AdRequest&) override {
    StandInAds* ads = link_.ads();
    if (!ads || loading_ || loaded_) return;
    loading_ = true;
    ads->load(AdNetwork::Admob, [this, alive = link_.token()](bool filled) {
      if (!alive.lock()) return;
      loading_ = false;
      loaded_ = filled;
      if (filled)
        OnAdLoaded.emit();
      else
        OnAdFailedToLoad.emit(kNoFill);
    });
  }
  bool isLoaded() const override { return loaded_; }
  void show() override {
    StandInAds* ads = link_.ads();
    if (!ads) return;
    if (!loaded_) {
      platform::log::info("Ad stand-in: AdMob interstitial shown with none loaded");
      return;
    }
    TestAd ad;
    ad.network = adNetworkName(AdNetwork::Admob);
    ad.kind = "Interstitial";
    ad.marks = platform::AdRequest::marks();
    ad.onEnd = [this, alive = link_.token()](TestAd::End) {
      if (alive.lock()) OnAdClosed.emit();
    };
    if (!ads->showFullScreen(std::move(ad))) return;
    loaded_ = false;
    link_.later([this] { OnAdOpening.emit(); });
  }

 private:
  StandInLink link_;
  std::string unit_;
  bool loading_ = false, loaded_ = false;
};

}  // namespace

class StandInAdmob::Rewarded final : public platform::AdmobRewardBasedVideo {
 public:
  explicit Rewarded(StandInAds& ads) : link_(ads) {}
  void loadAd(const platform::AdRequest&, const std::string& unit) override {
    StandInAds* ads = link_.ads();
    if (!ads || loading_ || loaded_) return;
    unit_ = unit;
    loading_ = true;
    ads->load(AdNetwork::Admob, [this, alive = link_.token()](bool filled) {
      if (!alive.lock()) return;
      loading_ = false;
      loaded_ = filled;
      if (filled)
        OnAdLoaded.emit();
      else
        OnAdFailedToLoad.emit(kNoFill);
    });
  }
  bool isLoaded() const override { return loaded_; }
  void show() override {
    StandInAds* ads = link_.ads();
    if (!ads) return;
    if (!loaded_) {
      platform::log::info("Ad stand-in: AdMob rewarded video shown with none loaded");
      return;
    }
    TestAd ad;
    ad.network = adNetworkName(AdNetwork::Admob);
    ad.kind = "Rewarded video";
    ad.marks = platform::AdRequest::marks();
    ad.rewarded = true;
    ad.onWatched = [this, alive = link_.token()] {
      if (alive.lock()) OnAdRewarded.emit(platform::AdReward{1, "coins"});
    };
    ad.onEnd = [this, alive = link_.token()](TestAd::End) {
      if (alive.lock()) OnAdClosed.emit();
    };
    if (!ads->showFullScreen(std::move(ad))) return;
    loaded_ = false;
    link_.later([this] {
      OnAdOpening.emit();
      OnAdStarted.emit();
    });
  }

 private:
  StandInLink link_;
  std::string unit_;
  bool loading_ = false, loaded_ = false;
};

StandInAdmob::StandInAdmob(StandInAds& ads)
    : ads_(ads), rewarded_(std::make_unique<Rewarded>(ads)) {}

StandInAdmob::~StandInAdmob() = default;

std::unique_ptr<platform::AdmobBannerView> StandInAdmob::createBanner(
    const std::string& adUnitId, platform::AdSize size, platform::AdPosition position) {
  return std::make_unique<Banner>(ads_, adUnitId, size, position);
}

std::unique_ptr<platform::AdmobInterstitial> StandInAdmob::createInterstitial(
    const std::string& adUnitId) {
  return std::make_unique<Interstitial>(ads_, adUnitId);
}

platform::AdmobRewardBasedVideo& StandInAdmob::rewardBasedVideo() {
  return *rewarded_;
}

}  // namespace engine
