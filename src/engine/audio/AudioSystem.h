// Sound for the runtime through SDL_mixer. The device is opened only when the runtime's
// options ask for audio; without it every source still keeps its logical state (a clip is
// playing until its length has passed on the audio clock), so game logic behaves the same
// with no device.
//
// Clips are read once per path and kept until the runtime ends. A short clip is decoded in
// full and played on a mixer channel; a long one (the music) is streamed: the mixer decodes it
// as it plays, so starting it costs no decoding of the whole file on the game thread (and
// holds no megabytes of samples). The mixer has one stream: a second long clip sounding at the
// same time is decoded in full and takes a channel. Channels are handed out as voices need
// them (the mixer's channel count grows on demand); each channel, and the stream, remembers
// the voice that holds it, so a source never stops a sound that another voice has taken.
// The audio clock is real (unscaled) time that stands still while audio is paused.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/System.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioSource;

class AudioSystem : public System {
 public:
  struct Clip {
    Mix_Chunk* chunk = nullptr;    // null with no device, and for a streamed clip until needed
    double length = 0;             // seconds
    _Mix_Music* stream = nullptr;  // a long clip, with a device
    std::shared_ptr<const std::string> bytes;  // what the stream reads, while it lives
    std::string path;
  };
  // Clips at least this long are streamed.
  static constexpr double kStreamFrom = 4.0;
  // The channel number of the mixer's stream; -1 is no channel at all.
  static constexpr int kStreamChannel = -2;

  explicit AudioSystem(Runtime& rt);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void onPhase(Phase phase) override;
  void onPause(bool paused) override;
  // Every sound stops at once and the device closes on a thread of its own (closing waits
  // for the device's own thread to finish a buffer), beside the other systems' teardown.
  void onShutdown() override;

  bool deviceOpen() const { return open_; }
  // The clip at an assets path, loaded on first use; null (logged once) when it cannot be read.
  const Clip* clip(const std::string& path);
  double clock() const;
  bool paused() const { return gamePaused_ || appPaused_; }
  void setGamePaused(bool paused);
  // The app went to the background (true) or came back (false). Called from the app's
  // lifecycle watch, which on Android runs on the Java thread: the mixer stops at once, before
  // the game thread hears of it, and plays again on return unless the game itself is paused.
  void setBackgrounded(bool away);
  // Whether the mixer is stopped now (by a pause of the game or of the app).
  bool mixerHalted() const;
  void applyGlobalVolume();

  // ---- for AudioSource ----
  std::uint64_t newVoiceId() { return nextVoice_++; }
  // Starts `clip` for `voice` on the stream (a long clip, when the stream is free) or a free
  // channel; returns the channel, kStreamChannel, or -1 with no device.
  int startChannel(const Clip& clip, bool loop, int volume, std::uint64_t voice);
  // True while `voice` holds `channel` and the mixer still plays it.
  bool sounding(int channel, std::uint64_t voice) const;
  void setChannelVolume(int channel, std::uint64_t voice, int volume);
  // Ends the channel's sound after `ms` milliseconds (a loop that was told to stop looping).
  void expireChannel(int channel, std::uint64_t voice, int ms);
  // Gives the channel up, halting it when `halt`.
  void releaseChannel(int channel, std::uint64_t voice, bool halt);
  void join(AudioSource& source);
  void leave(AudioSource& source);
  // From a source that started a voice: it is looked after every frame until it has none
  // left, and sources with nothing playing cost nothing per frame.
  void watchVoices(AudioSource& source);
  int channelCount() const { return static_cast<int>(owners_.size()); }
  // The voice holding the stream now (0: none).
  std::uint64_t streamOwner() const { return streamOwner_; }
  // Mixer channels a voice holds now.
  int busyChannels() const {
    return static_cast<int>(
        owners_.size() -
        static_cast<std::size_t>(std::count(owners_.begin(), owners_.end(), std::uint64_t(0))));
  }

 private:
  void updatePause();
  void applyMixerPause();  // with mixerMutex_ held
  int startStream(const Clip& clip, bool loop, int volume, std::uint64_t voice);
  // Decodes a clip in full (a short clip, or a long one played while the stream is taken).
  bool decode(Clip& clip, const std::string& path, const std::string& bytes);
  void applyStreamVolume();

  void freeClips();

  bool open_ = false;
  std::thread closing_;  // the device closing, from onShutdown() to the destructor
  bool gamePaused_ = false, appPaused_ = false, mixerPaused_ = false;
  double pausedAt_ = 0, pausedTotal_ = 0;
  // The mixer's own pause: the game's (mixerPaused_) or the app's background, which the
  // lifecycle watch sets from another thread.
  mutable std::mutex mixerMutex_;
  bool backgrounded_ = false, devicePaused_ = false;
  std::unordered_map<std::string, Clip> clips_;
  std::unordered_map<std::string, bool> failed_;
  std::vector<std::uint64_t> owners_;  // voice holding each mixer channel, 0 when free
  std::uint64_t streamOwner_ = 0;      // voice holding the stream, 0 when free
  int streamVolume_ = 0;               // the stream voice's own volume, before the global one
  std::vector<AudioSource*> sources_;
  std::vector<AudioSource*> voiced_;  // joined sources that may have a voice
  std::uint64_t nextVoice_ = 1;
};

}  // namespace engine
