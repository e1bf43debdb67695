// Audio sources on tiny scenes, with no device (logical state from clip lengths) and with
// SDL's dummy device: play, stop and loop, overlapping one-shots, the global volume over a
// scene load, pause, sources that stop when their object goes, and long clips (the music)
// streamed by the mixer instead of decoded in full.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/Pointer.h"

using engine::Audio;
using engine::AudioSource;
using nlohmann::json;

namespace {

engine::Runtime::Options fxOptions(bool audio) {
  // The dummy driver needs no sound card; ctest sets it too, this covers a bare run.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Runtime::Options o;
  o.assetsDir = test_support::fixtures() / "assets_fx";
  o.audio = audio;
  return o;
}

json speakerScene(const json& source) {
  json c = {{"type", "AudioSource"}, {"playOnAwake", false}};
  c.update(source);
  return {{"objects",
           {{{"name", "Room"}, {"children", {{{"name", "Speaker"}, {"components", {c}}}}}}}}};
}

AudioSource& speaker(engine::Runtime& rt) {
  return *rt.findByPath("Room/Speaker")->getComponent<AudioSource>();
}

void runSeconds(engine::Runtime& rt, float seconds) {
  test_support::play(rt, seconds);
}

int mixerChannelsPlaying(engine::Runtime& rt) {
  return rt.system<engine::AudioSystem>()->deviceOpen() ? Mix_Playing(-1) : -1;
}

TEST(Audio, APlayedClipSoundsForItsLengthUnlessItLoops) {
  struct Case {
    const char* clip;
    bool loop;
    float seconds;
    bool playing;
  };
  const Case cases[] = {
      {"sounds/beep.wav", false, 0.4f, true},   {"sounds/beep.wav", false, 0.6f, false},
      {"sounds/beep.wav", true, 2.f, true},     {"sounds/chime.ogg", false, 0.2f, true},
      {"sounds/chime.ogg", false, 0.3f, false}, {"sounds/chime.ogg", true, 1.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.clip << (c.loop ? " looping" : "") << " after " << c.seconds << " s");
    engine::Runtime rt(fxOptions(false));
    rt.loadSceneDocument(speakerScene({{"clip", c.clip}, {"loop", c.loop}}), "room");
    AudioSource& s = speaker(rt);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    runSeconds(rt, c.seconds);
    EXPECT_EQ(s.isPlaying(), c.playing);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
  }
}

TEST(Audio, OneShotsOverlapWhilePlayRestartsTheClip) {
  for (bool device : {false, true}) {
    SCOPED_TRACE(device ? "dummy device" : "no device");
    engine::Runtime rt(fxOptions(device));
    rt.loadSceneDocument(speakerScene({{"clip", "sounds/beep.wav"}}), "room");
    auto& system = *rt.system<engine::AudioSystem>();
    ASSERT_EQ(system.deviceOpen(), device);
    EXPECT_NEAR(system.clip("sounds/beep.wav")->length, 0.5, 0.01);
    EXPECT_NEAR(system.clip("sounds/chime.ogg")->length, 0.25, 0.01);
    AudioSource& s = speaker(rt);

    const engine::AudioClipAsset chime{"sounds/chime.ogg"};
    s.playOneShot(chime);
    rt.tick(1 / 60.f);
    s.playOneShot(chime, 0.5f);
    EXPECT_EQ(s.voiceCount(), 2);
    if (device) {
      EXPECT_EQ(mixerChannelsPlaying(rt), 2);
    }
    runSeconds(rt, 0.4f);
    EXPECT_EQ(s.voiceCount(), 0);
    EXPECT_FALSE(s.isPlaying());

    // The dummy device plays on the wall clock, far behind these ticks, so the mixer is
    // asked how many channels each step adds rather than how many are left.
    s.play();
    runSeconds(rt, 0.3f);
    const int before = mixerChannelsPlaying(rt);
    s.play();  // from the beginning again, not a second copy
    EXPECT_EQ(s.voiceCount(), 1);
    if (device) {
      EXPECT_EQ(mixerChannelsPlaying(rt), before);
    }
    runSeconds(rt, 0.3f);
    EXPECT_TRUE(s.isPlaying()) << "0.6 s after the first play, 0.3 s into the restart";
    runSeconds(rt, 0.3f);
    EXPECT_FALSE(s.isPlaying());

    // Many at once: channels are added as they are needed.
    const int playingBefore = mixerChannelsPlaying(rt);
    for (int i = 0; i < 40; ++i) s.playOneShot(chime);
    EXPECT_EQ(s.voiceCount(), 40);
    if (device) {
      EXPECT_GE(system.channelCount(), 40);
      EXPECT_EQ(mixerChannelsPlaying(rt), playingBefore + 40);
    }
  }
}

// Only sources with a voice are looked after each frame; however a source came to play, its
// voice must still give its mixer channel back when its time is up.
TEST(Audio, AFinishedVoiceGivesItsChannelBackHoweverItsSourceCameToPlay) {
  const engine::AudioClipAsset chime{"sounds/chime.ogg"};  // 0.25 s
  struct Case {
    const char* what;
    void (*start)(engine::Runtime& rt, AudioSource& s);
  };
  const Case cases[] = {
      {"played", [](engine::Runtime&, AudioSource& s) { s.play(); }},
      {"a one-shot", [](engine::Runtime&, AudioSource& s) { s.playOneShot({"sounds/chime.ogg"}); }},
      {"played again after it went quiet",
       [](engine::Runtime& rt, AudioSource& s) {
         s.play();
         runSeconds(rt, 0.4f);
         s.play();
       }},
      {"switched off and on, then played",
       [](engine::Runtime& rt, AudioSource& s) {
         s.play();
         rt.tick(1 / 60.f);
         s.setEnabled(false);
         s.setEnabled(true);
         s.play();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt(fxOptions(true));
    rt.loadSceneDocument(speakerScene({{"clip", chime.path}}), "room");
    auto& system = *rt.system<engine::AudioSystem>();
    ASSERT_TRUE(system.deviceOpen());
    AudioSource& s = speaker(rt);
    c.start(rt, s);
    EXPECT_EQ(system.busyChannels(), 1);
    runSeconds(rt, 0.4f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(system.busyChannels(), 0);
  }
}

TEST(Audio, GlobalVolumeLastsAcrossSceneLoadsAndEndsWithTheRuntime) {
  {
    engine::Runtime rt(fxOptions(true));
    rt.loadSceneNow("fx_audio_a");
    rt.tick(1 / 60.f);
    Audio::setGlobalVolume(0.25f);
    rt.loadScene("fx_audio_b");
    rt.tick(1 / 60.f);
    ASSERT_EQ(rt.sceneName(), "fx_audio_b");
    EXPECT_FLOAT_EQ(Audio::globalVolume(), 0.25f);
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
    auto* bell = rt.findByPath("Bell")->getComponent<AudioSource>();
    EXPECT_TRUE(bell->isPlaying()) << "playOnAwake";
    EXPECT_EQ(Mix_MasterVolume(-1), 32);

    Audio::setGlobalVolume(3.f);
    EXPECT_FLOAT_EQ(Audio::globalVolume(), 1.f) << "clamped";
    Audio::setGlobalVolume(0.5f);
  }
  EXPECT_FLOAT_EQ(Audio::globalVolume(), 1.f) << "the next runtime starts at full volume";
  engine::Runtime next(fxOptions(true));
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST(Audio, PausedAudioKeepsItsPlace) {
  struct Case {
    const char* how;
    void (*pause)(engine::Runtime&, bool);
  };
  const Case cases[] = {
      {"pauseAll", [](engine::Runtime&, bool p) { Audio::pauseAll(p); }},
      {"the app goes to the background", [](engine::Runtime& rt, bool p) { rt.pause(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    engine::Runtime rt(fxOptions(false));
    rt.loadSceneDocument(speakerScene({{"clip", "sounds/beep.wav"}}), "room");
    AudioSource& s = speaker(rt);
    s.play();
    runSeconds(rt, 0.3f);
    c.pause(rt, true);
    EXPECT_TRUE(Audio::allPaused());
    runSeconds(rt, 1.f);
    EXPECT_TRUE(s.isPlaying());
    c.pause(rt, false);
    runSeconds(rt, 0.1f);
    EXPECT_TRUE(s.isPlaying());
    runSeconds(rt, 0.2f);
    EXPECT_FALSE(s.isPlaying());
  }
}

TEST(Audio, ASourceStopsWhenItsObjectGoes) {
  struct Case {
    const char* how;
    void (*act)(engine::Runtime&);
  };
  const Case cases[] = {
      {"deactivated", [](engine::Runtime& rt) { rt.findByPath("Room/Speaker")->setActive(false); }},
      {"parent deactivated", [](engine::Runtime& rt) { rt.findByPath("Room")->setActive(false); }},
      {"component disabled", [](engine::Runtime& rt) { speaker(rt).setEnabled(false); }},
      {"destroyed", [](engine::Runtime& rt) { rt.destroy(rt.findByPath("Room/Speaker")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    engine::Runtime rt(fxOptions(true));
    rt.loadSceneDocument(speakerScene({{"clip", "sounds/beep.wav"}, {"loop", true}}), "room");
    engine::Ref<AudioSource> s = &speaker(rt);
    s->play();
    s->playOneShot({"sounds/chime.ogg"});
    rt.tick(1 / 60.f);
    ASSERT_EQ(mixerChannelsPlaying(rt), 2);
    c.act(rt);
    rt.tick(1 / 60.f);
    EXPECT_EQ(mixerChannelsPlaying(rt), 0);
    if (s) {
      EXPECT_FALSE(s->isPlaying());
      EXPECT_EQ(s->voiceCount(), 0);
    }
  }
}

TEST(Audio, TurningLoopOffLetsThePassEnd) {
  engine::Runtime rt(fxOptions(false));
  rt.loadSceneDocument(speakerScene({{"clip", "sounds/beep.wav"}, {"loop", true}}), "room");
  AudioSource& s = speaker(rt);
  s.play();
  runSeconds(rt, 1.2f);  // 0.2 s into the third pass
  s.setLoop(false);
  EXPECT_FALSE(s.loop());
  runSeconds(rt, 0.2f);
  EXPECT_TRUE(s.isPlaying());
  runSeconds(rt, 0.2f);
  EXPECT_FALSE(s.isPlaying());
}

// A long clip (hum.ogg: 5 s) is streamed by the mixer; it must behave as any other sound: loop
// or end with its voice, stop, follow its source's volume and mute and the global volume,
// pause, and a second long clip at the same time still sounds (on a channel).
TEST(Audio, ALongClipIsStreamedAndBehavesAsAnyOther) {
  using Check = void (*)(engine::Runtime&, AudioSource&);
  struct Case {
    const char* what;
    bool loop;
    Check check;
  };
  const Case cases[] = {
      {"a loop goes on past its length", true,
       [](engine::Runtime& rt, AudioSource& s) {
         runSeconds(rt, 6.f);
         EXPECT_TRUE(s.isPlaying());
         EXPECT_TRUE(Mix_PlayingMusic());
         // The mixer itself goes round: near the end, a moment of the device's own time later
         // the stream plays from the beginning again.
         Mix_Music* stream = rt.system<engine::AudioSystem>()->clip("sounds/hum.ogg")->stream;
         ASSERT_NE(stream, nullptr);
         ASSERT_EQ(Mix_SetMusicPosition(4.8), 0) << Mix_GetError();
         SDL_Delay(500);
         EXPECT_TRUE(Mix_PlayingMusic());
         EXPECT_LT(Mix_GetMusicPosition(stream), 1.0);
       }},
      {"one pass plays once in the mixer", false,
       [](engine::Runtime& rt, AudioSource& s) {
         ASSERT_EQ(Mix_SetMusicPosition(4.8), 0) << Mix_GetError();
         SDL_Delay(500);
         EXPECT_FALSE(Mix_PlayingMusic());
       }},
      {"one pass ends with its voice", false,
       [](engine::Runtime& rt, AudioSource& s) {
         runSeconds(rt, 4.5f);
         EXPECT_TRUE(s.isPlaying());
         EXPECT_TRUE(Mix_PlayingMusic());
         runSeconds(rt, 0.7f);
         EXPECT_FALSE(s.isPlaying());
         EXPECT_FALSE(Mix_PlayingMusic()) << "the stream stops where the voice ends";
       }},
      {"stop halts the stream", true,
       [](engine::Runtime& rt, AudioSource& s) {
         s.stop();
         EXPECT_FALSE(Mix_PlayingMusic());
         EXPECT_EQ(rt.system<engine::AudioSystem>()->streamOwner(), 0u);
       }},
      {"turning the loop off lets the pass end", true,
       [](engine::Runtime& rt, AudioSource& s) {
         runSeconds(rt, 6.f);  // 1 s into the second pass
         s.setLoop(false);
         runSeconds(rt, 3.5f);
         EXPECT_TRUE(Mix_PlayingMusic());
         runSeconds(rt, 0.7f);
         EXPECT_FALSE(s.isPlaying());
         EXPECT_FALSE(Mix_PlayingMusic());
       }},
      {"volume, mute and the global volume", true,
       [](engine::Runtime& rt, AudioSource& s) {
         EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "the source's volume 0.5";
         Audio::setGlobalVolume(0.5f);
         EXPECT_EQ(Mix_VolumeMusic(-1), 32);
         s.setMute(true);
         EXPECT_EQ(Mix_VolumeMusic(-1), 0);
         s.setMute(false);
         Audio::setGlobalVolume(0.f);  // the game's mute switch
         EXPECT_EQ(Mix_VolumeMusic(-1), 0);
         Audio::setGlobalVolume(1.f);
         EXPECT_EQ(Mix_VolumeMusic(-1), 64);
         s.setVolume(1.f);
         EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
       }},
      {"pause and resume", true,
       [](engine::Runtime& rt, AudioSource& s) {
         Audio::pauseAll(true);
         EXPECT_TRUE(Mix_PausedMusic());
         runSeconds(rt, 10.f);
         Audio::pauseAll(false);
         EXPECT_FALSE(Mix_PausedMusic());
         EXPECT_TRUE(Mix_PlayingMusic());
       }},
      {"a second long clip at once plays on a channel", true,
       [](engine::Runtime& rt, AudioSource& s) {
         s.playOneShot({"sounds/hum.ogg"});
         EXPECT_EQ(s.voiceCount(), 2);
         EXPECT_TRUE(Mix_PlayingMusic());
         EXPECT_EQ(mixerChannelsPlaying(rt), 1);
         EXPECT_NEAR(rt.system<engine::AudioSystem>()->clip("sounds/hum.ogg")->length, 5.0, 0.01)
             << "its length stays the one the voices were given";
         s.stop();
         EXPECT_FALSE(Mix_PlayingMusic());
         EXPECT_EQ(mixerChannelsPlaying(rt), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt(fxOptions(true));
    rt.loadSceneDocument(
        speakerScene({{"clip", "sounds/hum.ogg"}, {"loop", c.loop}, {"volume", 0.5}}), "room");
    auto& system = *rt.system<engine::AudioSystem>();
    ASSERT_TRUE(system.deviceOpen());
    AudioSource& s = speaker(rt);
    s.play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(mixerChannelsPlaying(rt), 0) << "no channel: the stream plays it";
    EXPECT_NE(system.streamOwner(), 0u);
    c.check(rt, s);
  }
  // With no device the clip is known by its length alone.
  engine::Runtime rt(fxOptions(false));
  EXPECT_NEAR(rt.system<engine::AudioSystem>()->clip("sounds/hum.ogg")->length, 5.0, 0.01);
}

}  // namespace
