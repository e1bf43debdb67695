// Audio sources: voices on the audio clock, mirrored on mixer channels when there is a device.
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "platform/Log.h"

namespace engine {

// Turns play requests into voices, each a start time and length on the system's audio clock, with
// a mixer channel attached if one was available. Whether a voice sounds is decided by that clock,
// not by the channel. start() fills a voice and has the system watch this source; poll() then
// restarts, adjusts or ends voices until none is left.
SALON_COMPONENT(AudioSource);

void AudioSource::fields(Fields& f) {
  f("clip", clip_);
  f("loop", loop_);
  f("volume", volume_);
  f("playOnAwake", playOnAwake_);
  f("mute", mute_);
}

void AudioSource::methods(Methods& m) {
  m("Play", &AudioSource::play);
  m("Stop", &AudioSource::stop);
}

AudioSystem* AudioSource::system() {
  // Looked up once and kept; the const queries read only the kept pointer, so a source that has
  // none counts as silent.
  if (!system_) system_ = gameObject().runtime().system<AudioSystem>();
  return system_;
}

void AudioSource::OnEnable() {
  // Joining comes first because watchVoices() ignores a source that has not joined, and its voices
  // would then never be polled by the system.
  if (AudioSystem* s = system()) s->join(*this);
  if (playOnAwake_ && !clip_.empty()) play();
}

void AudioSource::OnDisable() {
  stop();
  if (system_) system_->leave(*this);
}

bool AudioSource::canPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  platform::log::error("AudioSource.{} on {}: the source is not active", what, gameObject().path());
  return false;
}

void AudioSource::play() {
  if (!canPlay("play") || clip_.empty()) return;
  start(main_, clip_.path, loop_, 1);
}

void AudioSource::playOneShot(const AudioClipAsset& clip, float volumeScale) {
  if (!canPlay("playOneShot") || clip.empty()) return;
  // A slot whose time is up can be taken even before poll() has cleared it, since start() ends the
  // old voice first.
  auto slot =
      std::find_if(shots_.begin(), shots_.end(), [&](const Voice& v) { return !sounding(v); });
  if (slot == shots_.end()) {
    shots_.emplace_back();
    slot = shots_.end() - 1;
  }
  start(*slot, clip.path, false, volumeScale);
}

void AudioSource::stop() {
  end(main_, true);
  for (Voice& v : shots_) end(v, true);
}

bool AudioSource::start(Voice& v, const std::string& path, bool loop, float scale) {
  AudioSystem* s = system();
  if (!s) return false;
  const AudioSystem::Clip* c = s->clip(path);
  // This comes before the clip check, so a clip that fails to load still silences the voice.
  end(v, true);  // play() restarts: the old sound of this voice stops here
  if (!c) return false;
  v.id = s->newVoiceId();
  v.start = s->clock();
  v.length = c->length;
  v.loop = loop;
  v.scale = scale;
  v.clip = c;
  // Needs v.scale, so it is worked out after the fields above are set.
  v.appliedVolume = channelVolume(v);
  v.channel = s->startChannel(*c, loop, v.appliedVolume, v.id);
  s->watchVoices(*this);
  return true;
}

void AudioSource::end(Voice& v, bool halt) {
  if (v.id == 0) return;
  // The voice id goes along so that a channel since given to another voice is left alone.
  if (system_) system_->releaseChannel(v.channel, v.id, halt);
  v = {};
}

bool AudioSource::sounding(const Voice& v) const {
  if (v.id == 0 || !system_) return false;
  // A voice started at 10 with length 2 sounds at 11.9 but no longer at 12.
  return v.loop || system_->clock() - v.start < v.length;
}

bool AudioSource::hasVoice() const {
  return main_.id != 0 ||
         std::any_of(shots_.begin(), shots_.end(), [](const Voice& v) { return v.id != 0; });
}

bool AudioSource::isPlaying() const {
  return sounding(main_) ||
         std::any_of(shots_.begin(), shots_.end(), [&](const Voice& v) { return sounding(v); });
}

int AudioSource::voiceCount() const {
  return (sounding(main_) ? 1 : 0) +
         static_cast<int>(std::count_if(shots_.begin(), shots_.end(),
                                        [&](const Voice& v) { return sounding(v); }));
}

int AudioSource::channelVolume(const Voice& v) const {
  // A muted voice keeps its channel and its time, so unmuting picks it up where it would have
  // been.
  if (mute_) return 0;
  // The product is clamped, not each factor: volume 0.5 with scale 0.5 gives 32 of 128, and with
  // scale 4 the full 128.
  return static_cast<int>(std::lround(std::clamp(volume_ * v.scale, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void AudioSource::setVolume(float volume) {
  volume_ = volume;
  // Polling at once applies the volume to sounding voices without waiting for the next frame.
  poll();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  poll();
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (main_.id == 0 || main_.loop == loop || !system_) return;
  if (!loop) {
    // The pass under way is the last: the voice now ends where that pass ends.
    const double now = system_->clock();
    // With length 2, start 10 and now 15, pos is 1: start moves to 14, the voice ends at 16 and
    // the channel expires in 1000 ms.
    const double pos = main_.length > 0 ? std::fmod(now - main_.start, main_.length) : 0;
    main_.start = now - pos;
    main_.loop = false;
    system_->expireChannel(main_.channel, main_.id,
                           static_cast<int>(std::ceil((main_.length - pos) * 1000)));
  } else {
    main_.loop = true;  // poll() starts the channel again when its single pass ends
  }
}

void AudioSource::poll() {
  if (!system_) return;
  auto keep = [&](Voice& v) {
    if (v.id == 0) return;
    if (!sounding(v)) {
      // Its time is up; the mixer may still be playing the last milliseconds, which the
      // channel keeps until done (a busy channel is never handed out).
      end(v, false);
      return;
    }
    // A voice with channel -1 is passed over, so one that got no channel is not retried every
    // frame.
    if (v.loop && v.channel != -1 && !system_->sounding(v.channel, v.id)) {
      system_->releaseChannel(v.channel, v.id, false);
      v.channel = system_->startChannel(*v.clip, true, channelVolume(v), v.id);
      v.appliedVolume = channelVolume(v);
    }
    const int target = channelVolume(v);
    if (target != v.appliedVolume) {
      system_->setChannelVolume(v.channel, v.id, target);
      v.appliedVolume = target;
    }
  };
  keep(main_);
  for (Voice& v : shots_) keep(v);
}

}  // namespace engine
