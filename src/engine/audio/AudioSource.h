// A sound on an object: one clip that play() starts from the beginning (looping or not) and
// any number of overlapping one-shots. In scene files:
//   {"type": "AudioSource", "clip": "sounds/click.ogg", "loop": false, "volume": 1,
//    "playOnAwake": false, "mute": false}
// isPlaying() is true while the clip or any one-shot still sounds; it follows the clip's
// length on the audio clock, so it holds with no audio device too. A source stops all its
// sounds when it is disabled, its object deactivated or destroyed; playOnAwake plays the clip
// each time it is enabled.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

class AudioSource : public Component {
 public:
  void fields(Fields& f) override;
  void methods(Methods& m) override;

  void play();
  void stop();
  bool isPlaying() const;
  void playOneShot(const AudioClipAsset& clip, float volumeScale = 1);

  const AudioClipAsset& clip() const { return clip_; }
  void setClip(const AudioClipAsset& clip) { clip_ = clip; }
  bool loop() const { return loop_; }
  // Takes effect on the clip that is playing too: it goes on to the end of its pass, or on
  // looping past it.
  void setLoop(bool loop);
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool value) { playOnAwake_ = value; }

  // Sounds going on now: the played clip and each one-shot.
  int voiceCount() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    std::uint64_t id = 0;  // 0: silent
    double start = 0;      // on the audio clock
    double length = 0;
    bool loop = false;
    float scale = 1;
    int channel = -1;
    int appliedVolume = -1;
    const AudioSystem::Clip* clip = nullptr;
  };

  AudioSystem* system();
  bool canPlay(const char* what);
  bool start(Voice& voice, const std::string& path, bool loop, float scale);
  void end(Voice& voice, bool halt);
  bool sounding(const Voice& voice) const;
  int channelVolume(const Voice& voice) const;
  // Once a frame from AudioSystem: ends finished voices, keeps loops going, applies volume.
  void poll();
  bool hasVoice() const;

  AudioClipAsset clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool playOnAwake_ = true;
  bool mute_ = false;

  Voice main_;
  std::vector<Voice> shots_;  // slots are reused once their sound ends
  AudioSystem* system_ = nullptr;
  bool joined_ = false;
  bool voiced_ = false;  // in the system's list of sources it polls
  std::size_t systemIndex_ = 0;
};

}  // namespace engine
