// The mixer device, clip cache, channels and the audio clock.
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLength.h"
#include "platform/Log.h"

namespace engine {

SALON_SYSTEM(AudioSystem);

namespace {
constexpr int kFirstChannels = 16;

int mixerVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioSystem::AudioSystem(Runtime& rt) : System(rt) {
  if (!rt.options().audio) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    platform::log::error("audio: no audio system ({}); playing silently", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    platform::log::error("audio: the device did not open ({}); playing silently", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  applyGlobalVolume();
}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) s->system_ = nullptr;
  if (!open_) return;
  if (closing_.joinable()) {
    closing_.join();
  } else {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    freeClips();
    Mix_CloseAudio();
  }
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::onShutdown() {
  if (!open_ || closing_.joinable()) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  streamOwner_ = 0;
  std::fill(owners_.begin(), owners_.end(), 0);
  freeClips();
  // Nothing on the game thread calls the mixer from here on: its sources went with the
  // objects, and the destructor waits for this before anything else of the mixer.
  closing_ = std::thread([] {
    Mix_CloseAudio();
    SDL_TLSCleanup();  // SDL keeps error text per thread; this one is not SDL's own
  });
}

void AudioSystem::freeClips() {
  for (auto& [path, c] : clips_) {
    if (c.chunk) Mix_FreeChunk(c.chunk);
    if (c.stream) Mix_FreeMusic(c.stream);
    c.chunk = nullptr;
    c.stream = nullptr;
  }
}

double AudioSystem::clock() const {
  return (paused() ? pausedAt_ : runtime().unscaledTime()) - pausedTotal_;
}

void AudioSystem::onPhase(Phase phase) {
  if (phase != Phase::LateUpdate) return;
  // Finished voices give their channels back; loops and volumes follow their sources.
  // (Polling starts no voice of its own, so the list holds while it is walked.)
  for (std::size_t i = 0; i < voiced_.size(); ++i) voiced_[i]->poll();
  std::erase_if(voiced_, [](AudioSource* s) {
    if (s->hasVoice()) return false;
    s->voiced_ = false;
    return true;
  });
}

void AudioSystem::onPause(bool paused) {
  appPaused_ = paused;
  updatePause();
}

void AudioSystem::setGamePaused(bool paused) {
  gamePaused_ = paused;
  updatePause();
}

void AudioSystem::updatePause() {
  const bool now = paused();
  if (now == mixerPaused_) return;
  // The clock is read before the flag flips, so it stops (or goes on) exactly where it was.
  if (now)
    pausedAt_ = runtime().unscaledTime();
  else
    pausedTotal_ += runtime().unscaledTime() - pausedAt_;
  std::lock_guard lock(mixerMutex_);
  mixerPaused_ = now;
  applyMixerPause();
}

void AudioSystem::setBackgrounded(bool away) {
  std::lock_guard lock(mixerMutex_);
  backgrounded_ = away;
  applyMixerPause();
}

bool AudioSystem::mixerHalted() const {
  std::lock_guard lock(mixerMutex_);
  return devicePaused_;
}

void AudioSystem::applyMixerPause() {
  const bool want = mixerPaused_ || backgrounded_;
  if (want == devicePaused_) return;
  devicePaused_ = want;
  if (!open_) return;
  if (want) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void AudioSystem::applyGlobalVolume() {
  if (!open_) return;
  Mix_MasterVolume(mixerVolume(Audio::globalVolume()));
  applyStreamVolume();
}

void AudioSystem::applyStreamVolume() {
  // The master volume covers the channels only; the stream takes the product itself.
  if (!open_) return;
  Mix_VolumeMusic(static_cast<int>(std::lround(Audio::globalVolume() * float(streamVolume_))));
}

const AudioSystem::Clip* AudioSystem::clip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return &it->second;
  if (failed_.count(path)) return nullptr;
  std::string error;
  auto bytes = runtime().assets().tryBytes(path, error);
  if (!bytes) {
    platform::log::error("audio: cannot read {}: {}", path, error);
    failed_[path] = true;
    return nullptr;
  }
  Clip c;
  c.path = path;
  // The length from the file's headers; a device that cannot stream the clip decodes it and
  // takes the length of what it decoded.
  const auto length = clipLength(*bytes, path, error);
  if (open_ && length && *length >= kStreamFrom) {
    auto kept = std::make_shared<const std::string>(std::move(*bytes));
    SDL_RWops* rw = SDL_RWFromConstMem(kept->data(), int(kept->size()));
    c.stream = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (c.stream) {
      c.bytes = std::move(kept);
      c.length = *length;
      return &clips_.emplace(path, std::move(c)).first->second;
    }
    platform::log::debug("audio: {} cannot be streamed ({}); decoding it", path, Mix_GetError());
    bytes = *kept;
  }
  if (open_) {
    if (!decode(c, path, *bytes)) {
      failed_[path] = true;
      return nullptr;
    }
  } else {
    if (!length) {
      platform::log::error("audio: cannot read {}: {}", path, error);
      failed_[path] = true;
      return nullptr;
    }
    c.length = *length;
  }
  return &clips_.emplace(path, std::move(c)).first->second;
}

bool AudioSystem::decode(Clip& c, const std::string& path, const std::string& bytes) {
  // The mixer decodes the whole clip now; the bytes are not needed after.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  c.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!c.chunk) {
    platform::log::error("audio: cannot load {}: {}", path, Mix_GetError());
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  const double frameBytes = (SDL_AUDIO_BITSIZE(format) / 8.0) * channels;
  c.length = freq > 0 && frameBytes > 0 ? c.chunk->alen / frameBytes / freq : 0;
  return true;
}

int AudioSystem::startStream(const Clip& clip, bool loop, int volume, std::uint64_t voice) {
  // Plays once (1) or for ever (-1).
  if (Mix_PlayMusic(clip.stream, loop ? -1 : 1) < 0) {
    platform::log::error("audio: cannot play {}: {}", clip.path, Mix_GetError());
    return -1;
  }
  streamOwner_ = voice;
  streamVolume_ = volume;
  applyStreamVolume();
  std::lock_guard lock(mixerMutex_);
  if (devicePaused_) Mix_PauseMusic();
  return kStreamChannel;
}

int AudioSystem::startChannel(const Clip& clip, bool loop, int volume, std::uint64_t voice) {
  if (!open_) return -1;
  if (clip.stream && (streamOwner_ == 0 || !Mix_PlayingMusic()))
    return startStream(clip, loop, volume, voice);
  if (!clip.chunk && clip.stream) {
    // The stream is taken: this one plays from memory, decoded now.
    Clip& own = clips_.at(clip.path);
    const double length = own.length;  // the voices know it by its header's length
    if (!decode(own, own.path, *own.bytes)) return -1;
    own.length = length;
  }
  if (!clip.chunk) return -1;
  int channel = -1;
  for (std::size_t i = 0; i < owners_.size(); ++i)
    if (owners_[i] == 0 && !Mix_Playing(static_cast<int>(i))) {
      channel = static_cast<int>(i);
      break;
    }
  if (channel < 0) {
    channel = static_cast<int>(owners_.size());
    owners_.resize(
        static_cast<std::size_t>(Mix_AllocateChannels(std::max(channel * 2, kFirstChannels))), 0);
    if (static_cast<std::size_t>(channel) >= owners_.size()) return -1;
  }
  Mix_Volume(channel, volume);
  if (Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0) < 0) {
    platform::log::error("audio: cannot play: {}", Mix_GetError());
    return -1;
  }
  {
    std::lock_guard lock(mixerMutex_);
    if (devicePaused_) Mix_Pause(channel);
  }
  owners_[static_cast<std::size_t>(channel)] = voice;
  return channel;
}

bool AudioSystem::sounding(int channel, std::uint64_t voice) const {
  if (open_ && channel == kStreamChannel) return streamOwner_ == voice && Mix_PlayingMusic();
  if (!open_ || channel < 0 || static_cast<std::size_t>(channel) >= owners_.size()) return false;
  return owners_[static_cast<std::size_t>(channel)] == voice && Mix_Playing(channel);
}

void AudioSystem::setChannelVolume(int channel, std::uint64_t voice, int volume) {
  if (!sounding(channel, voice)) return;
  if (channel == kStreamChannel) {
    streamVolume_ = volume;
    applyStreamVolume();
  } else {
    Mix_Volume(channel, volume);
  }
}

void AudioSystem::expireChannel(int channel, std::uint64_t voice, int ms) {
  // The stream has no timer of its own: it is halted when its voice ends on the audio clock.
  if (channel != kStreamChannel && sounding(channel, voice))
    Mix_ExpireChannel(channel, std::max(1, ms));
}

void AudioSystem::releaseChannel(int channel, std::uint64_t voice, bool halt) {
  if (channel == kStreamChannel) {
    // A stream told to stop looping plays on, so it always stops with its voice.
    if (streamOwner_ != voice) return;
    if (open_) Mix_HaltMusic();
    streamOwner_ = 0;
    return;
  }
  if (channel < 0 || static_cast<std::size_t>(channel) >= owners_.size()) return;
  auto& owner = owners_[static_cast<std::size_t>(channel)];
  if (owner != voice) return;
  if (halt && open_) Mix_HaltChannel(channel);
  owner = 0;
}

void AudioSystem::join(AudioSource& s) {
  if (s.system_ == this && s.joined_) return;
  s.system_ = this;
  s.joined_ = true;
  s.systemIndex_ = sources_.size();
  sources_.push_back(&s);
}

void AudioSystem::watchVoices(AudioSource& s) {
  if (s.voiced_ || !s.joined_ || s.system_ != this) return;
  s.voiced_ = true;
  voiced_.push_back(&s);
}

void AudioSystem::leave(AudioSource& s) {
  if (!s.joined_) return;
  s.joined_ = false;
  if (s.voiced_) {
    s.voiced_ = false;
    std::erase(voiced_, &s);
  }
  const std::size_t i = s.systemIndex_;
  sources_.at(i) = sources_.back();
  sources_[i]->systemIndex_ = i;
  sources_.pop_back();
}

}  // namespace engine
