// The video button of a video-locked item's pop-up: it asks for a rewarded video for its item
// and, when the video was watched to its end, counts it on the item (LockedItem::VideoWatched),
// which unlocks the item at the last required video. The request pays its 20 coins at once,
// as every video asked for something other than the level's doubling does.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

class LockedItem;

class LockedItemVideoCaller : public engine::Behaviour {
 public:
  engine::Ref<LockedItem> item;

  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;
};
