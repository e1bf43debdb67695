// An item of a menu page locked by coins or by rewarded videos. Locked, its sprite button opens
// the item's unlock pop-up (which bounces in and tells the price or the videos still to watch);
// unlocked, the same button loads the item's scene ("LoadMomDress" on the button's LoadScene).
// The state is stored under the item's object name: 0 locked, anything else unlocked; a video
// lock also keeps the videos still to watch under the name + "totalVideo".
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class LockedItem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _Button;  // carries the item's SpriteButton
  engine::Ref<engine::GameObject> _Lock;    // the padlock
  engine::Ref<engine::GameObject> _AnimationObj;
  // Child 1 holds the two texts as its children 1 and 2; child 2 is the panel that scales in.
  engine::Ref<engine::GameObject> _PopUp;
  int _TottalVideoTime = 3;
  bool _WatchVideoPopBtn = false;  // true: a video lock; false: a coin lock
  engine::Ref<engine::GameObject> _WatchVideoButton;
  int _TotalCoinForUnlock = 0;

  void SetStatusForWatchVideo();
  void CheckStatusForCoin();
  void ItemLock();
  void LockItemForCoin();
  void ItemUnlock();
  void UnlockItemForCoin();
  void ChangeBtnMethod(int index);
  void OpenWatchVideoPopUp();
  void OnClickUnlockSceneByCoin();
  void VideoWatched();
  // The pop-up's close button: hides the pop-up and lets the world be touched again.
  void ClosePopUp();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::string key() const;
  std::string videosKey() const;
  void setTexts(const std::string& first, const std::string& second);
  void lockedLook();
  void unlockedLook();
  void setItemLocker(bool on);
};
