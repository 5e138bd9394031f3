/*
 * Builds the game's sound under one "Audio" object: three audio sources first, then the music and
 * sound controllers that are handed those sources and their clips. The clip helpers turn a failed
 * load into a logged warning and a null entry, so a missing file does not stop the build. The
 * music tracks have their own loader, which can be run again on a Music that is already set up.
 */
#include "app/scene/audio_builder.h"

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/shell/music.h"
#include "game/shell/sound.h"

namespace app {
namespace {

std::shared_ptr<engine::AudioClip> Clip(const std::string& assetDir, const std::string& file,
                                        engine::AudioClip::Mode mode) {
  auto clip = engine::AudioClip::Load(assetDir + "/" + file, mode);
  if (!clip) engine::Log::Warning("audio: no " + file + ": " + clip.error());
  return std::move(clip).value_or(nullptr);
}

std::shared_ptr<engine::AudioClip> Clip(const SceneContext& context, const std::string& file,
                                        engine::AudioClip::Mode mode) {
  return Clip(context.assetDir, file, mode);
}

engine::AudioSource& Source(engine::Scene& scene, const char* name, engine::GameObject& parent, bool loop) {
  auto& source = scene.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
  source.SetLoop(loop);
  return source;
}

}  // namespace

// Starts the list afresh, so a second call replaces the tracks instead of appending to them. The
// null comes first, which puts MUSIC_FILES[0] at index 1.
void LoadMusicClips(game::Music& music, const std::string& assetDir) {
  // Indexed by Music::Type; None has no clip.
  music.musicClips = {nullptr};
  // A track that fails to load still adds its null entry, so the later ones keep their indexes:
  // MainMusic2 stays at 2 even without MainMusic1.
  for (const char* file : MUSIC_FILES)
    music.musicClips.push_back(Clip(assetDir, file, engine::AudioClip::Mode::Stream));
}

void BuildAudio(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  engine::GameObject& root = scene.CreateObject("Audio");

  // Sources before the controllers, which take their settings when they awake.
  engine::AudioSource& musicSource = Source(scene, "MusicSource", root, true);
  engine::AudioSource& effectSource = Source(scene, "SoundSource", root, false);
  engine::AudioSource& loopSource = Source(scene, "SoundLoopSource", root, true);

  engine::GameObject& musicObject = scene.CreateObject("Music", &root);
  // Inactive while the component is added and filled in, so it awakes at SetActive(true) below
  // with its source and clips already set.
  musicObject.SetActive(false);
  auto& music = musicObject.AddComponent<game::Music>();
  music.audioSource = musicSource;
  LoadMusicClips(music, context.assetDir);
  musicObject.SetActive(true);

  engine::GameObject& soundObject = scene.CreateObject("Sound", &root);
  soundObject.SetActive(false);
  auto& sound = soundObject.AddComponent<game::Sound>();
  sound.audioSource = effectSource;
  sound.loopAudioSource = loopSource;
  // Indexed by Sound::Button and Sound::Others.
  sound.buttonClips = {Clip(context, "sounds/button_click.wav", engine::AudioClip::Mode::Sound)};
  sound.otherClips = {Clip(context, "sounds/win.wav", engine::AudioClip::Mode::Sound)};
  soundObject.SetActive(true);
}

}  // namespace app
