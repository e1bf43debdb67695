// The sound service: sounds of scene objects by name, the effects player, the mute switch
// with its stored state, and the music and celebrations that live through the whole run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "shell/ChacterPopupController.h"
#include "sound/BgSoundScript.h"
#include "sound/SoundHalper.h"
#include "sound/SoundManager.h"
#include "sound/Sound_Effect.h"
#include "sound/Sound_Script.h"
#include "support/Fixtures.h"
#include "support/ShellFixture.h"

using engine::AudioSource;
using engine::GameObject;
using nlohmann::json;

namespace {

constexpr float kFrame = 1 / 60.f;

// Makes a named object with a clip that stays silent until asked. Play on awake is switched off so
// that every voice a test counts was started by that test.
AudioSource& addSoundObject(engine::Runtime& rt, const std::string& name, const char* clip) {
  GameObject& object = rt.createObject(name);
  auto& source = object.addComponent<AudioSource>();
  source.setPlayOnAwake(false);
  source.setClip({clip});
  return source;
}

// The clip lasts one second. A second PlaySound at half a second must change nothing, while each
// PlaySoundOnce adds a voice of its own.
TEST(SoundByName, PlaySoundLetsAPlayingSoundFinishWhileOneShotsOverlap) {
  engine::Runtime rt(test_support::flowOptions());
  AudioSource& wellDone = addSoundObject(rt, "WelDonMy", "sounds/well_done.ogg");  // 1 s
  auto& sounds = rt.createObject("Sounds").addComponent<SoundHalper>();
  rt.tick(kFrame);

  platform::log::Capture log;
  sounds.call("PlaySound", std::string("WelDonMy"));
  EXPECT_TRUE(log.contains("SoundObj name: WelDonMy"));
  // Thirty frames are half a second, so the first play is halfway through when the next calls
  // come.
  rt.runFrames(30);
  sounds.call("PlaySound", std::string("WelDonMy"));
  EXPECT_EQ(wellDone.voiceCount(), 1) << "a playing sound is not started again";
  sounds.call("PlaySoundOnce", std::string("WelDonMy"));
  sounds.call("PlaySoundOnce", std::string("WelDonMy"));
  EXPECT_EQ(wellDone.voiceCount(), 3) << "one-shots overlap the sound and each other";

  rt.runFrames(36);  // 1.1 s after the first play
  // The first play ended at 1.0 second, while the two one-shots began at 0.5 and run to 1.5. Had
  // the second PlaySound restarted the clip, it would still sound here and the count would be 3.
  EXPECT_EQ(wellDone.voiceCount(), 2) << "the first play ended on time: it was not restarted";
  // One call silences the object altogether, including the one-shots that are still sounding.
  sounds.call("StopSound", std::string("WelDonMy"));
  EXPECT_FALSE(wellDone.isPlaying());
}

TEST(SoundByName, UnknownOrSilentObjectsAreReportedAndLeftAlone) {
  engine::Runtime rt(test_support::flowOptions());
  rt.createObject("Curtain");  // no audio source
  auto& sounds = rt.createObject("Sounds").addComponent<SoundHalper>();
  rt.tick(kFrame);
  for (const char* op : {"PlaySound", "PlaySoundOnce", "StopSound"}) {
    for (const char* name : {"Nobody", "Curtain"}) {
      SCOPED_TRACE(std::string(op) + " " + name);
      platform::log::Capture log;
      // The call itself still succeeds, because the method was found and ran; the missing sound
      // shows only in the log.
      EXPECT_TRUE(sounds.call(op, std::string(name)));
      // Each round has a fresh capture, so exactly one report per call is expected, both for a
      // name with no object and for an object with no audio source.
      EXPECT_EQ(log.count(std::string("Sound Not Found: ") + name), 1);
    }
  }
}

TEST(SoundByName, BabyLaughPicksOnlyTheLaughsOneToTwenty) {
  engine::Runtime rt(test_support::flowOptions());
  std::vector<AudioSource*> laughs;
  // Makes laugh0 to laugh21, two more than may be picked. The outer two are there to catch a range
  // that is off by one at either end.
  for (int n = 0; n <= 21; ++n)
    laughs.push_back(&addSoundObject(rt, "laugh" + std::to_string(n), "sounds/click.ogg"));
  auto& sounds = rt.createObject("Sounds").addComponent<SoundHalper>();
  rt.tick(kFrame);

  std::set<int> heard;
  // With 20 equally likely laughs, 600 draws miss a given one with a chance of 0.95 to the power
  // 600, so in practice this does not fail by bad luck.
  for (int i = 0; i < 600; ++i) {
    sounds.call("PlayBabyLaugh");
    int playing = 0;
    for (int n = 0; n <= 21; ++n) {
      if (!laughs[n]->isPlaying()) continue;
      ++playing;
      heard.insert(n);
      // Stopped at once, so the next draw finds silence and whatever plays then is its own pick.
      laughs[n]->stop();
    }
    // Counting the laughs catches a call that starts none or several, which the set of heard
    // numbers alone would not show.
    ASSERT_EQ(playing, 1);
  }
  EXPECT_EQ(heard.count(0), 0u);
  EXPECT_EQ(heard.count(21), 0u);
  EXPECT_EQ(heard.size(), 20u) << "every laugh from 1 to 20 comes up";
}

TEST(SoundByName, ClosingTheWatchVideoPopUpRemovesItsButtonForGood) {
  engine::Runtime rt(test_support::flowOptions());
  GameObject& popup = rt.createObject("WatchVideo");
  // The order of creation fixes the positions: Panel is the second child of the pop-up, and Watch
  // is the third child of Panel.
  rt.createObject("Shade", &popup.transform());
  GameObject& panel = rt.createObject("Panel", &popup.transform());
  rt.createObject("Title", &panel.transform());
  rt.createObject("Close", &panel.transform());
  GameObject& watch = rt.createObject("Watch", &panel.transform());
  watch.addComponent<engine::Button>();
  auto& sounds = rt.createObject("Sounds").addComponent<SoundHalper>();
  sounds._WatchVideoPopUp = &popup;
  rt.tick(kFrame);

  sounds.call("ClosePopUpWatchVideo");
  // The removal is checked a frame later, which gives the button component time to be destroyed.
  rt.tick(kFrame);
  EXPECT_FALSE(popup.activeSelf());
  // Only the button component is gone; the Watch object itself is still there to be asked.
  EXPECT_EQ(watch.getComponent<engine::Button>(), nullptr);
}

TEST(SoundEffects, LoopingEffectsLoopUntilStopped) {
  engine::Runtime rt(test_support::flowOptions());
  Sound_Effect& effects = test_support::addSoundManager(rt);
  const engine::AudioClipAsset clip{"sounds/click.ogg"};
  // One clip serves all six effects, since the test looks at the loop flag and not at which sound
  // is heard.
  effects.Blender = effects.OvenStart = effects.Water_Pour = clip;
  effects.Machine_Pour = effects.Drinking_Eating = effects.Slush_Pour = clip;
  rt.tick(kFrame);
  AudioSource& source = test_support::sourceOf(effects.gameObject());
  for (const char* op : {"BlenderMethod", "OvenStart_Method", "WaterPouring_Method",
                         "MachinePornig_Method", "DinkEating_Sound", "SlushPouring_Method"}) {
    SCOPED_TRACE(op);
    effects.call(op);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop());
    // Ending the loop only clears the flag. The source is stopped separately below, so that the
    // next round's playing check depends on its own call.
    effects.call("StopLoopTime");
    EXPECT_FALSE(source.loop());
    source.stop();
  }
}

TEST(SoundEffects, ClicksComeFromTheirPoolAndOverlap) {
  engine::Runtime rt(test_support::flowOptions());
  Sound_Effect& effects = test_support::addSoundManager(rt);
  // Two clips give the click something to choose from; the voice count below is the same whichever
  // is picked.
  effects.Click_Sound = {{"sounds/click.ogg"}, {"sounds/well_done.ogg"}};
  rt.tick(kFrame);
  // No frame passes between the three calls, so none of the clicks can end and all three must
  // sound together.
  for (int i = 0; i < 3; ++i) Sound_Effect::Find().Click_SoundPlay();
  EXPECT_EQ(test_support::sourceOf(effects.gameObject()).voiceCount(), 3);

  // An empty pool must end in a logged error that names the method and the list, not in a crash.
  effects.Drag_sound.clear();
  platform::log::Capture log;
  effects.call("Drag_SoundPlay");  // a scene that forgot its drag sounds
  EXPECT_TRUE(
      log.containsError("Sound_Effect.Drag_SoundPlay failed: Drag_sound has no clip to pick"));
}

// A scene as the activity scenes hold them: the sound manager and the character menu.
json menuScene() {
  // Both prefabs come from the game's own assets, so a test that uses this scene needs
  // gameOptions() and not the small flow fixture.
  return {{"objects", json::array({{{"prefab", "SoundManager"}}, {{"prefab", "CharacterMenu"}}})}};
}

// Looks the menu up afresh on every call, because each scene load replaces it. The result is
// dereferenced unchecked, so a menu must be in the scene.
ChacterPopupController& menuOf(engine::Runtime& rt) {
  return *engine::findObjectOfType<ChacterPopupController>();
}

// Half a second of frames lets the menu finish opening before its buttons are examined.
void openMenu(engine::Runtime& rt) {
  menuOf(rt).call("OpenSelectingOfCheracters");
  rt.runFrames(30);
}

// Two runtimes share one data folder, and the first is closed before the second opens, which
// stands for a restart. The stored switch is 1 for muted and 2 for audible.
TEST(MuteSwitch, MuteSurvivesASceneLoadAndARestart) {
  auto options = test_support::gameOptions();
  options.dataDir = test_support::scratchDir("mute");
  {
    engine::Runtime rt(options);
    rt.loadSceneDocument(menuScene(), "Activity");
    rt.tick(kFrame);
    EXPECT_FLOAT_EQ(engine::Audio::globalVolume(), 1.f) << "a fresh install is audible";
    openMenu(rt);
    GameObject* soundOn = menuOf(rt).soundonbtn.get();
    // The button on show tells the current state: soundonbtn while the game is audible, and
    // pressing it mutes.
    ASSERT_TRUE(soundOn && soundOn->activeInHierarchy());
    soundOn->getComponent<engine::Button>()->click();
    EXPECT_FLOAT_EQ(engine::Audio::globalVolume(), 0.f);
    EXPECT_EQ(rt.prefs().getInt("Sound"), 1);

    // A second scene brings a new menu, which has to take up the muted state without being told.
    rt.loadSceneDocument(menuScene(), "NextActivity");
    rt.tick(kFrame);
    openMenu(rt);
    EXPECT_TRUE(menuOf(rt).soundoffbtn->activeInHierarchy());
    EXPECT_FALSE(menuOf(rt).soundonbtn->activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Audio::globalVolume(), 0.f) << "still silent in the next scene";
  }
  {
    engine::Runtime rt(options);
    rt.loadSceneDocument(menuScene(), "Activity");
    // Read before any frame has run, so the stored mute must already be in force when the load
    // returns.
    EXPECT_FLOAT_EQ(engine::Audio::globalVolume(), 0.f)
        << "silent after a restart, from the moment the first scene is there";
    openMenu(rt);
    GameObject* soundOff = menuOf(rt).soundoffbtn.get();
    ASSERT_TRUE(soundOff && soundOff->activeInHierarchy());
    soundOff->getComponent<engine::Button>()->click();
    EXPECT_FLOAT_EQ(engine::Audio::globalVolume(), 1.f);
    EXPECT_EQ(rt.prefs().getInt("Sound"), 2);
  }
  // Removed only here, once both runtimes that used the folder are gone.
  std::filesystem::remove_all(options.dataDir);
}

TEST(RunLongSound, OneMusicAndTheCelebrationsLiveThroughRepeatedLoads) {
  engine::Runtime rt(test_support::gameOptions());
  // The scene carries its own music object, so every load tries to add another one beside the
  // music that is kept.
  json scene = {{"objects", json::array({{{"prefab", "BackgroundMusic"}}})}};
  rt.loadSceneDocument(scene, "SplashScene");
  rt.tick(kFrame);
  BgSoundScript* music = BgSoundScript::kept.get().get();
  ASSERT_NE(music, nullptr);
  // This reference is used again after the reloads, which works only because the music object
  // survives them.
  AudioSource& track = test_support::sourceOf(music->gameObject());
  EXPECT_TRUE(track.isPlaying());
  rt.runFrames(60);

  for (int load = 0; load < 3; ++load) {
    rt.loadSceneDocument(scene, "SplashScene");
    // Counted straight after the load, before a frame runs, so even a brief doubling of the music
    // would be caught.
    int tracks = 0;
    rt.visit([&](GameObject& o) {
      for (AudioSource* s : o.getComponents<AudioSource>())
        tracks += s->clip().path == "sounds/music_loop.ogg" && s->isPlaying() ? 1 : 0;
    });
    EXPECT_EQ(tracks, 1) << "the scene's own music object never sounds over the first";
    rt.runFrames(3);
  }
  // Here the objects are counted whether they sound or not: by now the extra copies must be gone
  // and not merely silent.
  int musicObjects = 0;
  rt.visit([&](GameObject& o) { musicObjects += o.getComponent<BgSoundScript>() ? 1 : 0; });
  EXPECT_EQ(musicObjects, 1);
  // Comparing the pointers shows that the survivor is the first object and not a later one that
  // took its place.
  EXPECT_EQ(BgSoundScript::kept.get().get(), music) << "the first music plays on";
  EXPECT_TRUE(track.isPlaying());

  SoundManager* celebrations = SoundManager::Instance.get().get();
  ASSERT_NE(celebrations, nullptr);
  // The celebrations are tried only after all the reloads, to show that their particle systems can
  // still be played then.
  celebrations->call("TaskCompleteParticel");
  celebrations->call("LevelCompleteParticel");
  ASSERT_NE(celebrations->_TaskCompletePart.get(), nullptr);
  ASSERT_NE(celebrations->_LevelCompletePart.get(), nullptr);
  EXPECT_TRUE(celebrations->_TaskCompletePart->isPlaying());
  EXPECT_TRUE(celebrations->_LevelCompletePart->isPlaying());
}

}  // namespace
