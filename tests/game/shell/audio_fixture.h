/*
 * Test support that puts the music and sound components on a silent audio device, next to a
 * preference store kept in a folder per test. The constructor sets up the services; AddMusic and
 * AddSound then build the objects a test asks for and keep pointers to them, and Frame and Wait
 * move the scene on by hand. Plays reads the device's play log, while StoredOnDisk opens the store
 * file a second time, so it sees what was saved and not what the running store holds in memory.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/core/platform.h"
#include "game/shell/music.h"
#include "game/shell/sound.h"

namespace game::audio_test {

// A scene on the silent audio device with a store on disk, and the game's Music and Sound objects
// holding the shipped clips, as the scene builder sets them up.
struct AudioFixture : testing::Test {
  AudioFixture() {
    folder = std::filesystem::path(testing::TempDir()) /
             ("audio_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The destructor leaves the folder behind, so a store from an earlier run is cleared here
    // before it can be read as a saved setting.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    scene.time().SetFixedStep(STEP);
    audio = &scene.AddService(std::make_unique<engine::Audio>(scene, engine::Audio::Options{.silent = true}));
    prefs = &scene.AddService<engine::Prefs>(engine::Prefs::Open(StorePath()));
    binding = std::make_unique<Platform::Binding>(Platform::Bind(scene));
  }

  ~AudioFixture() override {
    // Walks a copy of the root list, so destroying a root cannot upset the loop. This runs before
    // the members go, so components are torn down while the scene and the binding still exist.
    for (auto& root : std::vector(scene.roots())) scene.DestroyImmediate(*root);
  }

  static constexpr double STEP = 1.0 / 60;

  std::string StorePath() const { return (folder / "prefs.db").string(); }
  // The value the next start of the game reads; -1 when the key is not on disk.
  int StoredOnDisk(std::string_view key) const {
    auto reopened = engine::Prefs::Open(StorePath());
    return reopened->HasKey(key) ? reopened->GetInt(key) : -1;
  }

  static std::shared_ptr<engine::AudioClip> Clip(const std::string& relative, engine::AudioClip::Mode mode) {
    auto clip = engine::AudioClip::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/" + relative, mode);
    EXPECT_TRUE(clip) << clip.error();
    // A failed load is reported without stopping the test, and the caller gets a null clip.
    return std::move(clip).value_or(nullptr);
  }

  Music& AddMusic() {
    engine::GameObject& o = scene.CreateObject("Music");
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetLoop(true);
    music = &o.AddComponent<Music>();
    music->audioSource = source;
    // Slot 0 holds no clip, which puts the three tracks at indices 1 to 3.
    music->musicClips = {nullptr};
    for (const char* name : {"MainMusic1", "MainMusic2", "MainMusic3"})
      music->musicClips.push_back(
          Clip(std::string("music/") + name + ".wav", engine::AudioClip::Mode::Stream));
    return *music;
  }

  Sound& AddSound() {
    engine::GameObject& o = scene.CreateObject("Sound");
    auto& oneShots = o.AddComponent<engine::AudioSource>();
    engine::GameObject& loopObject = scene.CreateObject("Loop", &o);
    auto& loop = loopObject.AddComponent<engine::AudioSource>();
    sound = &o.AddComponent<Sound>();
    sound->audioSource = oneShots;
    sound->loopAudioSource = loop;
    sound->buttonClips = {Clip("sounds/button_click.wav", engine::AudioClip::Mode::Sound)};
    sound->otherClips = {Clip("sounds/win.wav", engine::AudioClip::Mode::Sound)};
    return *sound;
  }

  void Frame() {
    scene.Step(STEP);
    scene.EndFrame();
  }
  void Wait(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.2 s is 12 frames, and a quotient of 11.999 would
    // otherwise be cut to 11.
    for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5); ++i) Frame();
  }

  // How often a clip of this name was started.
  int Plays(std::string_view clip) const {
    int n = 0;
    for (const auto& play : audio->playLog()) n += play.clip == clip ? 1 : 0;
    return n;
  }

  std::filesystem::path folder;
  engine::Scene scene;
  engine::Audio* audio = nullptr;
  engine::Prefs* prefs = nullptr;
  std::unique_ptr<Platform::Binding> binding;
  Music* music = nullptr;
  Sound* sound = nullptr;
};

}  // namespace game::audio_test
