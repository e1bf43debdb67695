// The one catalogue of the keys the game keeps in the preference store: each key's name (case
// and spelling are the stored data's own, so they never change), its type and what a read gives
// while it is missing. Game code names a key through this catalogue, never by spelling it, and
// keys formed from a scene object's name (locks, video overlays) come from the functions below.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {
class PreferenceStore;
}

namespace stored_keys {

enum class Type { Int, Float, String };

struct Key {
  std::string_view name;
  Type type;
  // What a read gives while the key is missing, where the game reads it with a default of its
  // own (most keys read 0, 0.0 or the empty string).
  int intDefault = 0;
  float floatDefault = 0.f;

  // A key goes wherever the store wants a key's name.
  constexpr operator std::string_view() const { return name; }  // NOLINT: by design
};

// ---- the coin wallet and the skill bar ----
inline constexpr Key TotalCoin{"TotalCoin", Type::Int};  // created with kFirstWallet
inline constexpr int kFirstWallet = 100;
inline constexpr Key SkillBarValue{"SkillBarValue", Type::Float};
inline constexpr Key SkillStarCount{"SkillStarCount", Type::Int};

// ---- locked items and their video counters ----
inline constexpr Key Onetime{"Onetime", Type::Int};
inline constexpr Key Zelvispa{"Zelvispa", Type::Int};
inline constexpr Key PomraLock{"PomraLock", Type::Int};
inline constexpr Key health1{"health1", Type::Float};
inline constexpr Key health2{"health2", Type::Float};

// ---- the daily reward calendar ----
inline constexpr Key daycount{"daycount", Type::Int};
inline constexpr Key MY_REWARD_KEY{"MY_REWARD_KEY", Type::Int};
inline constexpr Key LastReward{"LastReward", Type::Int};
inline constexpr Key LastRewardTime{"LastRewardTime", Type::String};
inline constexpr Key DebugTime{"DebugTime", Type::Int};

// ---- sound, menus and the pop-ups ----
inline constexpr Key Sound{"Sound", Type::Int};  // 1 muted, 2 audible, 0 never switched
inline constexpr Key Selected_Ch{"Selected_Ch", Type::Int};
inline constexpr Key PrivacyPolicy{"PrivacyPolicy", Type::Int};
inline constexpr Key privacy{"privacy", Type::Int};
inline constexpr Key rateus{"rateus", Type::Int};
inline constexpr Key AppRate{"AppRate", Type::Int};
inline constexpr Key ratePopupCount{"ratePopupCount", Type::Int, 1};

// ---- the remote ad configuration (the ad configuration object's values stand in while
// missing) ----
inline constexpr Key admobBanner{"admobBanner", Type::String};
inline constexpr Key admobInterstial{"admobInterstial", Type::String};
inline constexpr Key admobRewarded{"admobRewarded", Type::String};
inline constexpr Key unityId{"unityId", Type::String};
inline constexpr Key LovinID{"LovinID", Type::String};
inline constexpr Key ironSourceId{"ironSourceId", Type::String};
inline constexpr Key chartboostAppID{"chartboostAppID", Type::String};
inline constexpr Key chartboostAppSignature{"chartboostAppSignature", Type::String};
inline constexpr Key AppTitle{"AppTitle", Type::String};
inline constexpr Key app_Id{"app_Id", Type::String};
inline constexpr Key banner_type{"banner_type", Type::Int};
inline constexpr Key show_banner{"show_banner", Type::Int};
inline constexpr Key updateCounter{"updateCounter", Type::Int};
inline constexpr Key menu_ads_sequence{"menu_ads_sequence", Type::Int};
inline constexpr Key selection_ads_sequence{"selection_ads_sequence", Type::Int};
inline constexpr Key pause_ads_sequence{"pause_ads_sequence", Type::Int};
inline constexpr Key gameEnd_ads_sequence{"gameEnd_ads_sequence", Type::Int};
inline constexpr Key rewarded_ads_sequence{"rewarded_ads_sequence", Type::Int};

// Every fixed key above, in the order listed.
std::span<const Key> all();

// The key a level lock, a locked item or a video overlay keeps its state under: the name of
// its scene object (so such objects need names unique across every scene).
std::string objectKey(std::string_view objectName);
// The rewarded videos a video-locked item still needs: its object's name + "totalVideo".
std::string videosLeftKey(std::string_view objectName);

// Reads with the catalogue's default for a missing key.
int readInt(const platform::PreferenceStore& store, const Key& key);
float readFloat(const platform::PreferenceStore& store, const Key& key);

}  // namespace stored_keys
